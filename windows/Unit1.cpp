#include "Unit1.h"

#include "Appearance.h"
#include "Credits.h"
#include "ErrorBoxes.h"
#include "Placement.h"
#include "StringGridModel.h"
#include "formats/ErrorMessage.h"
#include "ramp/CalculateRamp.h"
#include "ramp/DecimalSeparator.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QValidator>
#include <limits>

namespace {

struct LabelDesign {
    const char* name;
    QRect geometry;
    const char* caption;
};

constexpr LabelDesign kEntryLabels[] = {
    {"lbl1", {16, 24, 233, 13}, "步进电机的静止转矩(HOLDING TORQUE)"},
    {"lbl2", {328, 32, 25, 13}, "mNm"},
    {"lbl7", {16, 56, 233, 13}, "步进电机的阻尼转矩(DETENT TORQUE)"},
    {"lbl8", {328, 64, 25, 13}, "mNm"},
    {"lbl9", {168, 88, 73, 13}, "固有步距角"},
    {"lbl10", {320, 96, 25, 13}, "度"},
    {"lbl5", {104, 120, 145, 13}, "步进电机匀速运行频率"},
    {"lbl6", {320, 128, 25, 13}, "Hz"},
    {"lbl3", {80, 152, 161, 13}, "时间常数(决定加减速快慢)"},
    {"lbl4", {200, 184, 41, 13}, "台阶数"},
    {"lbl11", {144, 216, 97, 13}, "步进电机细分数"},
    {"lbl12", {400, 248, 89, 13}, "速度表宏名称"},
};

// Two blocks of the same five credit lines: top right (seen when widened) and bottom left.
constexpr LabelDesign kCreditLabels[] = {
    {"lbl13", {602, 24, 113, 13}, credits::kSeries},
    {"lbl14", {512, 48, 201, 13}, credits::kTitle},
    {"lbl15", {545, 72, 169, 13}, credits::kMaker},
    {"lbl16", {588, 92, 126, 15}, credits::kEmail},
    {"lbl17", {632, 116, 85, 15}, credits::kMessaging},
    {"lbl18", {26, 616, 113, 13}, credits::kSeries},
    {"lbl19", {160, 616, 201, 13}, credits::kTitle},
    {"lbl20", {25, 632, 169, 13}, credits::kMaker},
    {"lbl21", {26, 647, 126, 15}, credits::kEmail},
    {"lbl22", {160, 648, 85, 15}, credits::kMessaging},
};

// Rows of 24 pixels and columns of 50, 130 and 130, each plus its 1-pixel grid line: Qt counts
// the line inside the section.
constexpr int kColumnWidths[] = {51, 131, 131};
constexpr int kRowPitch = 25;

// Accessible names of the table and the panel; the entries take theirs from their labels.
constexpr const char* kTableName = "台阶表";
constexpr const char* kPanelName = "速度表";

QLabel* CreateLabel(QWidget* parent, const LabelDesign& design) {
    auto* label = new QLabel(QString::fromUtf8(design.caption), parent);
    label->setObjectName(design.name);
    label->setGeometry(design.geometry);
    // The CJK fallback's line is taller than the 13-pixel label; aligned to the bottom, only
    // the empty space above the glyphs is cut off.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    CondenseToFit(*label);
    return label;
}

// A one-line entry keeps only the first line of text pasted or dropped into it. The inserted
// text ends at the cursor, and the entry held no line break before, so the first break before
// the cursor starts the part to drop.
class TFirstLineOnly final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        static const QRegularExpression kLineBreak("[\\r\\n]");
        const auto lineBreak = input.indexOf(kLineBreak);
        if (lineBreak >= 0 && lineBreak < pos) {
            input.remove(lineBreak, pos - lineBreak);
            pos = static_cast<int>(lineBreak);
        }
        return Acceptable;
    }
};

template <typename Widget> Widget* Create(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

char32_t SystemDecimalSeparator() {
    return ramp::SeparatorFromLocaleText(QLocale::system().decimalPoint().toStdString());
}

} // namespace

// Writes a ramp into the table as it is delivered and gathers its speed-table lines. The table
// announces its new rows once and the panel takes the lines in one insertion, so each view lays
// them out once; the sink is done, and both show the ramp, before any box about it shows.
class TForm1::TGridSink final : public ramp::TRampSink {
public:
    // `delivered` receives what reaches the table, for the curve window and the exports.
    TGridSink(TForm1& form, const ramp::TRampParams& params, std::optional<TRampRecord>& delivered)
        : form_(form), params_(params), delivered_(delivered) {}
    ~TGridSink() override {
        if (!begun_)
            return;
        form_.gridModel_->EndUpdate();
        form_.SetPanelText(lines_);
    }

    void BeginTable(const ramp::TRampShape& ramp) override {
        const std::int32_t plateauCount = ramp.PlateauCount;
        if (plateauCount > kMaxPlateaus)
            throw ramp::ERampError(ramp::ERampError::TKind::Refused,
                                   "台阶数不能大于 " + std::to_string(kMaxPlateaus));
        // N + 1 in 32-bit arithmetic, as the grid's row count is a 32-bit integer.
        const auto rows = static_cast<std::int32_t>(static_cast<std::uint32_t>(plateauCount) + 1u);
        form_.gridModel_->SetRowCount(std::max(rows, 1));
        form_.gridModel_->BeginUpdate();
        begun_ = true;
        lines_.clear();
        delivered_ = TRampRecord{params_, form_.decimalSeparator_, ramp, {}, {}};
    }

    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        form_.gridModel_->SetCell(0, plateau.Index, QString::number(plateau.Index));
        form_.gridModel_->SetCell(1, plateau.Index, QString::number(plateau.Speed));
        form_.gridModel_->SetCell(2, plateau.Index, QString::number(plateau.Steps));
        delivered_->Plateaus.push_back(plateau);
        const auto text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        if (lines_.size() + text.size() + 1 > kPanelCapacity)
            throw ramp::ERampError(ramp::ERampError::TKind::Refused,
                                   "RichEdit line insertion error");
        lines_ += text;
        lines_ += u'\n';
    }

private:
    TForm1& form_;
    const ramp::TRampParams& params_;
    std::optional<TRampRecord>& delivered_;
    bool begun_ = false;
    QString lines_;
};

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Form1");
    setWindowTitle("Tarvik");
    setFixedSize(kClientWidth, kClientHeight);
    UseButtonFaceBackground(*this);
    CreateControls();
    FormCreate();
    decimalSeparator_ = SystemDecimalSeparator();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    for (const auto& design : kEntryLabels)
        CreateLabel(this, design);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, Qt::red);
    for (const auto& design : kCreditLabels)
        CreateLabel(this, design)->setPalette(red);

    edt1 = Create<QLineEdit>(this, "edt1", {248, 24, 65, 21});
    edt5 = Create<QLineEdit>(this, "edt5", {248, 56, 65, 21});
    edt6 = Create<QLineEdit>(this, "edt6", {248, 88, 65, 21});
    edt4 = Create<QLineEdit>(this, "edt4", {248, 120, 65, 21});
    edt2 = Create<QLineEdit>(this, "edt2", {248, 152, 65, 21});
    edt3 = Create<QLineEdit>(this, "edt3", {248, 184, 65, 21});
    edt7 = Create<QLineEdit>(this, "edt7", {248, 216, 65, 21});
    edt7->setText("8");
    grd1 = Create<QTableView>(this, "grd1", {24, 280, 345, 321});
    btn1 = Create<QPushButton>(this, "btn1", {152, 248, 105, 25});
    btn1->setText("计算");
    redt1 = Create<QPlainTextEdit>(this, "redt1", {392, 280, 337, 321});
    edt8 = Create<QLineEdit>(this, "edt8", {488, 248, 241, 21});
    edt8->setText("QZM7315_MOTOR_SPEED");
    btn2 = Create<QPushButton>(this, "btn2", {272, 640, 91, 25});
    btn2->setText("帮助");

    // Entries have no length limit of their own (a line edit's default is 32,767).
    auto* firstLineOnly = new TFirstLineOnly(this);
    for (QLineEdit* entry : {edt1, edt2, edt3, edt4, edt5, edt6, edt7, edt8}) {
        entry->setMaxLength(std::numeric_limits<int>::max());
        entry->setValidator(firstLineOnly);
    }

    // Screen readers name an entry by its label and describe it by its unit.
    const struct {
        QLineEdit* entry;
        const char* label;
        const char* unit;
    } entryLabels[] = {
        {edt1, "lbl1", "lbl2"},   {edt5, "lbl7", "lbl8"},   {edt6, "lbl9", "lbl10"},
        {edt4, "lbl5", "lbl6"},   {edt2, "lbl3", nullptr},  {edt3, "lbl4", nullptr},
        {edt7, "lbl11", nullptr}, {edt8, "lbl12", nullptr},
    };
    for (const auto& [entry, label, unit] : entryLabels) {
        findChild<QLabel*>(label)->setBuddy(entry);
        if (unit != nullptr)
            entry->setAccessibleDescription(findChild<QLabel*>(unit)->text());
    }
    grd1->setAccessibleName(kTableName);
    redt1->setAccessibleName(kPanelName);

    QWidget* const tabOrder[] = {edt1, edt5, edt6, edt4,  edt2, edt3,
                                 edt7, grd1, btn1, redt1, edt8, btn2};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Plain buttons outside a dialog take Enter only as auto-default buttons, and then only
    // while they have the focus; neither is a default button.
    for (QPushButton* button : {btn1, btn2})
        button->setAutoDefault(true);
    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TForm1::btn2Click);

    gridModel_ = new TStringGridModel(this);
    grd1->setModel(gridModel_);
    grd1->verticalHeader()->hide();
    grd1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grd1->verticalHeader()->setMinimumSectionSize(1);
    grd1->verticalHeader()->setDefaultSectionSize(kRowPitch);
    QHeaderView* heading = grd1->horizontalHeader();
    heading->setSectionResizeMode(QHeaderView::Fixed);
    heading->setSectionsMovable(false);
    heading->setSectionsClickable(false);
    heading->setHighlightSections(false);
    heading->setFixedHeight(kRowPitch);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grd1->setSelectionBehavior(QAbstractItemView::SelectItems);
    grd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grd1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grd1->setTabKeyNavigation(false);
    grd1->setWordWrap(false);
    auto* copy = new QAction(grd1);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    grd1->addAction(copy);
    connect(copy, &QAction::triggered, this, &TForm1::CopyGridSelection);

    redt1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    redt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    redt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    redt1->setTabChangesFocus(true);

    edt1->setFocus();
}

void TForm1::FormCreate() {
    gridModel_->SetRowCount(2);
    gridModel_->SetCell(0, 0, "台阶号");
    grd1->setColumnWidth(0, kColumnWidths[0]);
    gridModel_->SetCell(1, 0, "台阶速度(Hz)");
    grd1->setColumnWidth(1, kColumnWidths[1]);
    gridModel_->SetCell(2, 0, "台阶步数");
    grd1->setColumnWidth(2, kColumnWidths[2]);
}

void TForm1::ShowCentred() {
    // Placed by its frame before it is shown, the window does not jump once framed.
    setGeometry(CentredOnScreen(size(), ExpectedFrameMargins(*this)));
    show();
}

void TForm1::CentreOuter(QSize outer) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.left() + std::max((screen.width() - outer.width()) / 2, 0),
         screen.top() + std::max((screen.height() - outer.height()) / 2, 0));
}

void TForm1::btn1Click() {
    const ramp::TRampParams params{
        .HoldingTorque = edt1->text().toStdString(),
        .DetentTorque = edt5->text().toStdString(),
        .StepAngle = edt6->text().toStdString(),
        .RunningFrequency = edt4->text().toStdString(),
        .TimeConstant = edt2->text().toStdString(),
        .PlateauCount = edt3->text().toStdString(),
        .MicrostepCount = edt7->text().toStdString(),
        .MacroName = edt8->text().toStdString(),
    };
    std::optional<TRampRecord> delivered;
    try {
        TGridSink sink(*this, params, delivered);
        if (!ramp::CalculateRamp(params, sink, decimalSeparator_))
            ShowStopBox(this, "错误", "请填写完整的计算参数！");
        KeepRamp(params, std::move(delivered), std::nullopt);
    } catch (const ramp::ERampError& error) {
        KeepRamp(params, std::move(delivered), error);
        ShowErrorBox(this, error.what());
    }
}

void TForm1::KeepRamp(const ramp::TRampParams& params, std::optional<TRampRecord> ramp,
                      const std::optional<ramp::ERampError>& fault) {
    if (!ramp) {
        emit calculateStopped({params, decimalSeparator_, fault});
        return;
    }
    if (fault)
        ramp->Fault = formats::WithClosingFullStop(fault->what());
    lastRamp_ = std::move(ramp);
    emit rampCalculated();
}

void TForm1::btn2Click() {
    emit helpRequested();
}

void TForm1::SetPanelText(const QString& text) {
    // Replacing the text also empties the undo history: generated lines are no edit of the
    // user's to take back.
    redt1->setPlainText(text);
}

void TForm1::CopyGridSelection() {
    QGuiApplication::clipboard()->setText(
        gridModel_->TabSeparated(grd1->selectionModel()->selection()));
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only bare window surface widens: controls, labels and their frames take their own.
    if (childAt(event->position().toPoint()) == nullptr)
        FormDblClick();
}

void TForm1::FormDblClick() {
    const QSize frame = frameGeometry().size() - size();
    const QSize outer(kWideOuterWidth, kWideOuterHeight);
    setFixedSize(outer - frame);
    CentreOuter(outer);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator_ = SystemDecimalSeparator();
    QWidget::changeEvent(event);
}
