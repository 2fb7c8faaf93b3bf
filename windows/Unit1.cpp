#include "Unit1.h"

#include "Appearance.h"
#include "Credits.h"
#include "ErrorBoxes.h"
#include "StringGridModel.h"
#include "ramp/CalculateRamp.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/ErrorMessage.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTextCursor>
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

constexpr int kColumnWidths[] = {50, 130, 130};
// 24 pixels of row plus its 1-pixel grid line: Qt counts the line inside the section.
constexpr int kRowPitch = 25;

QLabel* CreateLabel(QWidget* parent, const LabelDesign& design) {
    auto* label = new QLabel(QString::fromUtf8(design.caption), parent);
    label->setObjectName(design.name);
    label->setGeometry(design.geometry);
    // The CJK fallback's line is taller than the 13-pixel label; aligned to the bottom, only
    // the empty space above the glyphs is cut off.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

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

// Writes a ramp into the table and the text panel as it is delivered.
class TForm1::TGridSink final : public ramp::TRampSink {
public:
    TGridSink(TForm1& form, const ramp::TRampParams& params) : form_(form), params_(params) {}

    void BeginTable(const ramp::TRampShape& ramp) override {
        const std::int32_t plateauCount = ramp.PlateauCount;
        if (plateauCount > kMaxPlateaus)
            throw ramp::ERampError("台阶数不能大于 " + std::to_string(kMaxPlateaus));
        // N + 1 in 32-bit arithmetic, as the grid's row count is a 32-bit integer.
        const auto rows = static_cast<std::int32_t>(static_cast<std::uint32_t>(plateauCount) + 1u);
        form_.gridModel_->SetRowCount(std::max(rows, 1));
        form_.redt1->clear();
        form_.lastRamp_ = TRampRecord{params_, form_.decimalSeparator_, ramp, {}, {}};
        began_ = true;
    }

    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        form_.gridModel_->SetCell(0, plateau.Index, QString::number(plateau.Index));
        form_.gridModel_->SetCell(1, plateau.Index, QString::number(plateau.Speed));
        form_.gridModel_->SetCell(2, plateau.Index, QString::number(plateau.Steps));
        form_.lastRamp_->Plateaus.push_back(plateau);
        form_.AppendPanelLine(QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())));
    }

    // The calculation has ended, early with the error box's text when `fault` holds one.
    void Finish(std::optional<std::string> fault) {
        if (!began_)
            return;
        form_.lastRamp_->Fault = std::move(fault);
        emit form_.rampCalculated();
    }

private:
    TForm1& form_;
    const ramp::TRampParams& params_;
    bool began_ = false;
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
    for (QLineEdit* entry : {edt1, edt2, edt3, edt4, edt5, edt6, edt7, edt8})
        entry->setMaxLength(std::numeric_limits<int>::max());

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
    const QSize frame = frameGeometry().size() - size();
    CentreOuter(size() + frame);
    show();
}

void TForm1::CentreOuter(QSize outer) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    move(screen.left() + std::max((screen.width() - outer.width()) / 2, 0),
         screen.top() + std::max((screen.height() - outer.height()) / 2, 0));
}

void TForm1::btn1Click() {
    const ramp::TRampParams params{
        edt1->text().toStdString(), edt5->text().toStdString(), edt6->text().toStdString(),
        edt4->text().toStdString(), edt2->text().toStdString(), edt3->text().toStdString(),
        edt7->text().toStdString(), edt8->text().toStdString(),
    };
    TGridSink sink(*this, params);
    try {
        if (!ramp::CalculateRamp(params, sink, decimalSeparator_))
            ShowStopBox(this, "错误", "请填写完整的计算参数！");
        sink.Finish(std::nullopt);
    } catch (const ramp::ERampError& error) {
        sink.Finish(ramp::WithClosingFullStop(error.what()));
        ShowErrorBox(this, error.what());
    }
}

void TForm1::btn2Click() {
    emit helpRequested();
}

void TForm1::AppendPanelLine(const QString& line) {
    // characterCount() includes the separator every document ends with.
    const qsizetype used = redt1->document()->characterCount() - 1;
    if (used + line.size() + 1 > kPanelCapacity)
        throw ramp::ERampError("RichEdit line insertion error");
    QTextCursor end(redt1->document());
    end.movePosition(QTextCursor::End);
    end.insertText(line + u'\n');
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
