#include "main/Unit1.h"

#include "app/Appearance.h"
#include "app/Placement.h"
#include "application/Wording.h"
#include "common/ContextMenus.h"
#include "common/ErrorBoxes.h"
#include "common/Language.h"
#include "common/WindowRole.h"
#include "main/Form1Design.h"
#include "main/ParameterFiles.h"
#include "main/StringGridModel.h"
#include "ramp/DecimalSeparator.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QValidator>
#include <limits>

namespace {

// Rows of 24 pixels and columns of 50, 130 and 130, each plus its 1-pixel grid line: Qt counts
// the line inside the section.
constexpr int kColumnWidths[] = {51, 131, 131};
constexpr int kRowPitch = 25;

QLabel* CreateLabel(QWidget* parent, const TLabelDesign& design) {
    auto* label = new QLabel(parent);
    label->setObjectName(design.Name);
    label->setGeometry(design.Place);
    // The CJK fallback's line is taller than the 13-pixel label; aligned to the bottom, only
    // the empty space above the glyphs is cut off.
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

// A one-line entry keeps only the first line of text pasted or dropped into it. The inserted
// text ends at the cursor, and the entry held no line break before, so the first break before
// the cursor starts the part to drop.
class TFirstLineOnly final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        const auto lineBreak = std::find_if(input.cbegin(), input.cend(),
                                            [](QChar c) { return c == u'\r' || c == u'\n'; }) -
                               input.cbegin();
        if (lineBreak < pos) {
            input.remove(lineBreak, pos - lineBreak);
            pos = static_cast<int>(lineBreak);
        }
        return Acceptable;
    }
};

// The heading row of the plateau table: one row pitch high, so its height never needs the
// headings measured in the bold face Qt reserves for highlighted sections, which would load
// that face at start-up only to learn what the fixed height already says.
class TFixedHeading final : public QHeaderView {
public:
    using QHeaderView::QHeaderView;

    QSize sizeHint() const override { return {length(), height()}; }
};

template <typename Widget> Widget* Create(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// The one local file a drag carries, or nothing.
std::optional<QString> DraggedFile(const QMimeData* mime) {
    if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1 ||
        !mime->urls().front().isLocalFile())
        return std::nullopt;
    return mime->urls().front().toLocalFile();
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
    explicit TGridSink(TForm1& form) : form_(form) {}
    ~TGridSink() override {
        if (!begun_)
            return;
        form_.gridModel_->EndRamp();
        form_.SetPanelText(lines_);
    }

    void BeginTable(const ramp::TRampShape& ramp) override {
        const std::int32_t plateauCount = ramp.PlateauCount;
        // N + 1 in 32-bit arithmetic, as the grid's row count is a 32-bit integer.
        const auto rows = static_cast<std::int32_t>(static_cast<std::uint32_t>(plateauCount) + 1u);
        // A selection made on the last ramp would copy rows of this one.
        form_.grd1->clearSelection();
        // The rows this ramp does not reach stay blank: the table never mixes two ramps.
        form_.gridModel_->BeginRamp(std::max(rows, 1));
        begun_ = true;
        lines_.clear();
    }

    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        form_.gridModel_->SetRow(plateau.Index, {plateau.Index, plateau.Speed, plateau.Steps});
        const auto text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
        if (lines_.size() + text.size() + 1 > kPanelCapacity)
            throw ramp::ERampError(ramp::ERampError::TKind::Refused,
                                   "RichEdit line insertion error");
        lines_ += text;
        lines_ += u'\n';
    }

private:
    TForm1& form_;
    bool begun_ = false;
    QString lines_;
};

TForm1::TForm1(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("Form1");
    setWindowTitle("Tarvik");
    AnnounceAsWindow(*this);
    setFixedSize(kClientWidth, kClientHeight);
    UseButtonFaceBackground(*this);
    CreateControls();
    FormCreate();
    Retranslate();
    connect(&TLanguageChoice::Instance(), &TLanguageChoice::changed, this, &TForm1::Retranslate);
    decimalSeparator_ = SystemDecimalSeparator();
}

TForm1::~TForm1() = default;

void TForm1::CreateControls() {
    // Each entry after its label and unit, so that screen readers meet them in reading order.
    auto* firstLineOnly = new TFirstLineOnly(this);
    for (std::size_t i = 0; i < std::size(kEntryDesigns); ++i) {
        const TEntryDesign& design = kEntryDesigns[i];
        QLabel* label = CreateLabel(this, design.Label);
        captions_.emplace_back(label, design.Label.Caption);
        QLabel* unit = design.Unit.Name != nullptr ? CreateLabel(this, design.Unit) : nullptr;
        if (unit != nullptr)
            captions_.emplace_back(unit, design.Unit.Caption);
        units_[i] = unit;
        auto* entry = Create<QLineEdit>(this, design.Name, design.Place);
        entry->setText(QString::fromUtf8(InitialText(design)));
        // Entries have no length limit of their own (a line edit's default is 32,767).
        entry->setMaxLength(std::numeric_limits<int>::max());
        entry->setValidator(firstLineOnly);
        // Screen readers name an entry by its label and describe it by its unit.
        label->setBuddy(entry);
        connect(entry, &QLineEdit::textChanged, this, &TForm1::entriesChanged);
        entries_[i] = entry;
    }
    QPalette red = palette();
    red.setColor(QPalette::WindowText, Qt::red);
    for (const auto& design : kCreditLabels) {
        QLabel* credit = CreateLabel(this, design);
        credit->setPalette(red);
        captions_.emplace_back(credit, design.Caption);
    }

    grd1 = Create<QTableView>(this, "grd1", {24, 280, 345, 321});
    btn1 = Create<QPushButton>(this, "btn1", {152, 248, 105, 25});
    redt1 = Create<QPlainTextEdit>(this, "redt1", {392, 280, 337, 321});
    btn2 = Create<QPushButton>(this, "btn2", {272, 640, 91, 25});

    // The seven numeric entries, the table, Calculate, the panel, the macro name, Help.
    QLineEdit* const macroName = entries_.back();
    std::vector<QWidget*> tabOrder(entries_.begin(), entries_.end() - 1);
    tabOrder.insert(tabOrder.end(), {grd1, btn1, redt1, macroName, btn2});
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    // Plain buttons outside a dialog take Enter only as auto-default buttons, and then only
    // while they have the focus; neither is a default button.
    for (QPushButton* button : {btn1, btn2}) {
        button->setAutoDefault(true);
        // The window's menu is theirs too.
        button->setContextMenuPolicy(Qt::NoContextMenu);
    }
    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &TForm1::btn2Click);

    grd1->setHorizontalHeader(new TFixedHeading(Qt::Horizontal, grd1));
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
    // The table's menu offers them with their shortcuts.
    actCopy = new QAction(grd1);
    actCopy->setObjectName("actCopy");
    actCopy->setShortcut(QKeySequence::Copy);
    actCopy->setShortcutContext(Qt::WidgetShortcut);
    grd1->addAction(actCopy);
    connect(actCopy, &QAction::triggered, this, &TForm1::CopyGridSelection);
    actSelectAll = new QAction(grd1);
    actSelectAll->setObjectName("actSelectAll");
    actSelectAll->setShortcut(QKeySequence::SelectAll);
    actSelectAll->setShortcutContext(Qt::WidgetShortcut);
    grd1->addAction(actSelectAll);
    connect(actSelectAll, &QAction::triggered, grd1, &QTableView::selectAll);

    redt1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    redt1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    redt1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    redt1->setTabChangesFocus(true);

    setAcceptDrops(true);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);

    entries_.front()->setFocus();
}

void TForm1::FormCreate() {
    gridModel_->BeginRamp(2);
    gridModel_->EndRamp();
    gridModel_->SetHeading(0, Tr(application::TText::HeadingPlateau));
    grd1->setColumnWidth(0, kColumnWidths[0]);
    gridModel_->SetHeading(1, Tr(application::TText::HeadingSpeed));
    grd1->setColumnWidth(1, kColumnWidths[1]);
    gridModel_->SetHeading(2, Tr(application::TText::HeadingSteps));
    grd1->setColumnWidth(2, kColumnWidths[2]);
}

void TForm1::Retranslate() {
    using application::TText;
    for (const auto& [label, caption] : captions_) {
        label->setText(Tr(caption));
        CondenseToFit(*label);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i)
        entries_[i]->setAccessibleDescription(units_[i] != nullptr ? units_[i]->text() : QString());
    btn1->setText(Tr(TText::Calculate));
    btn2->setText(Tr(TText::Help));
    grd1->setAccessibleName(Tr(TText::PlateauTableName));
    redt1->setAccessibleName(Tr(TText::SpeedTableName));
    actCopy->setText(Tr(TText::Copy));
    actSelectAll->setText(Tr(TText::SelectAll));
    gridModel_->SetHeading(0, Tr(TText::HeadingPlateau));
    gridModel_->SetHeading(1, Tr(TText::HeadingSpeed));
    gridModel_->SetHeading(2, Tr(TText::HeadingSteps));
}

void TForm1::ShowCentred() {
    // Placed by its frame before it is shown, the window does not jump once framed.
    setGeometry(CentredOnScreen(size(), ExpectedFrameMargins(*this)));
    show();
}

ramp::TRampParams TForm1::Params() const {
    ramp::TRampParams params;
    for (std::size_t i = 0; i < std::size(kEntryDesigns); ++i)
        params.*kEntryDesigns[i].Field = entries_[i]->text().toStdString();
    return params;
}

application::TGivenTexts TForm1::GivenTexts() const {
    const ramp::TRampParams params = Params();
    application::TGivenTexts given;
    for (const formats::TInput& input : formats::RampTexts())
        given.Give(input.Key, params.*input.Field);
    for (const auto& [key, text] : shapeTexts_)
        given.Give(key, text);
    return given;
}

bool TForm1::EntriesMatchRamp() const {
    if (!lastRamp_)
        return true;
    const auto now = application::ReadRequest(GivenTexts(), decimalSeparator_);
    const auto* request = std::get_if<application::TRequest>(&now);
    return request != nullptr && application::SameTexts(lastRamp_->Request, *request);
}

void TForm1::SetParams(const ramp::TRampParams& params) {
    for (std::size_t i = 0; i < std::size(kEntryDesigns); ++i)
        entries_[i]->setText(QString::fromStdString(params.*kEntryDesigns[i].Field));
}

void TForm1::SetShapeTexts(const TShapeTexts& texts) {
    if (texts == shapeTexts_)
        return;
    shapeTexts_ = texts;
    emit entriesChanged();
}

void TForm1::ShowProfileDialog() {
    TProfileDialog dialog(shapeTexts_, this);
    if (dialog.exec() == QDialog::Accepted)
        SetShapeTexts(dialog.Texts());
}

void TForm1::AddProfileItem(QMenu& menu) {
    QAction* item = menu.addAction(Tr(application::TText::ProfileMenuItem));
    item->setObjectName("actProfile");
    connect(item, &QAction::triggered, this, &TForm1::ShowProfileDialog);
}

void TForm1::LoadParameterFile(const QString& path) {
    const std::optional<application::TEntryTexts> texts =
        ReadParameterFile(this, path, decimalSeparator_);
    if (!texts)
        return;
    // A file without the shape is of the exponential from standstill.
    ramp::TRampParams params = Params();
    TShapeTexts shape;
    for (const auto& [key, text] : *texts) {
        const formats::TInput& input = *formats::FindInput(key);
        if (input.Field != nullptr)
            params.*input.Field = text;
        else
            shape[input.Key] = text;
    }
    SetParams(params);
    SetShapeTexts(NormalisedShape(std::move(shape)));
}

QList<QRect> TForm1::EntriesAndButtons() const {
    QList<QRect> places;
    for (const QWidget* control : entries_)
        places.append(control->geometry());
    places << btn1->geometry() << btn2->geometry();
    return places;
}

void TForm1::btn1Click() {
    application::TCalculation calculation;
    {
        TGridSink sink(*this);
        calculation = application::Calculate(GivenTexts(), decimalSeparator_, &sink);
    }
    if (calculation.Ramp) {
        lastRamp_ = std::move(calculation.Ramp);
        emit rampCalculated();
    } else {
        emit calculateStopped(calculation.Outcome);
    }
    ShowOutcome(calculation.Outcome);
}

void TForm1::ShowOutcome(const application::TOutcome& outcome) {
    const std::optional<application::TBoxText> box =
        application::OutcomeBox(outcome, WindowLanguage(), decimalSeparator_);
    if (!box)
        return;
    ShowStopBox(this,
                box->Caption.empty() ? ApplicationTitle(QCoreApplication::applicationFilePath())
                                     : Utf8(box->Caption),
                Utf8(box->Message), Utf8(box->Detail));
    if (outcome.Kind != application::TOutcome::TKind::Incomplete)
        return;
    for (std::size_t i = 0; i < std::size(kEntryDesigns); ++i)
        for (const std::string_view key : outcome.MissingKeys)
            if (formats::FindInput(key)->Field == kEntryDesigns[i].Field) {
                entries_[i]->setFocus(Qt::OtherFocusReason);
                return;
            }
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
    move(CentredOnScreen(outer));
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LocaleChange)
        decimalSeparator_ = SystemDecimalSeparator();
    QWidget::changeEvent(event);
}

void TForm1::contextMenuEvent(QContextMenuEvent* event) {
    // Keyboard requests arrive as key presses too, and are answered there.
    if (event->reason() != QContextMenuEvent::Keyboard)
        OpenWindowMenu(event->globalPos(), false);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Key presses reach the window when the control with the focus does not take them; those
    // with menus of their own answer the menu keys themselves.
    QWidget* focus = focusWidget();
    if (IsContextMenuKey(*event) &&
        (focus == nullptr || focus->contextMenuPolicy() == Qt::NoContextMenu)) {
        const QWidget* at = focus != nullptr ? focus : this;
        OpenWindowMenu(at->mapToGlobal(at->rect().center()), true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::OpenWindowMenu(QPoint at, bool byKeyboard) {
    QMenu menu;
    QAction* open = menu.addAction(Tr(application::TText::OpenParameters));
    open->setObjectName("actOpenParams");
    connect(open, &QAction::triggered, this, [this] {
        const QString path = AskParameterFileToOpen(this);
        if (!path.isEmpty())
            LoadParameterFile(path);
    });
    QAction* save = menu.addAction(Tr(application::TText::SaveParameters));
    save->setObjectName("actSaveParams");
    connect(save, &QAction::triggered, this,
            [this] { SaveParameterFile(this, GivenTexts(), decimalSeparator_); });
    menu.addSeparator();
    AddProfileItem(menu);
    menu.addSeparator();
    AddLanguageItems(menu);
    ExecContextMenu(menu, at, byKeyboard);
}

bool TForm1::TakeFileDrag(QDropEvent* event) {
    if (event->mimeData() == nullptr || !event->mimeData()->hasUrls())
        return false;
    const std::optional<QString> file = DraggedFile(event->mimeData());
    if (!file) {
        event->ignore();
        return true;
    }
    event->acceptProposedAction();
    // Loaded once the drop is over: a box about the file must not hold up the drag's source.
    if (event->type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, path = *file] { LoadParameterFile(path); }, Qt::QueuedConnection);
    return true;
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    TakeFileDrag(event);
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    TakeFileDrag(event);
}

void TForm1::dropEvent(QDropEvent* event) {
    TakeFileDrag(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return TakeFileDrag(static_cast<QDropEvent*>(event));
    default:
        return QWidget::eventFilter(watched, event);
    }
}
