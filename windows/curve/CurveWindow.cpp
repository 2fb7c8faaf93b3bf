/*
 * Builds the window from a plot view, a summary text and a small timer form, and keeps what they
 * show in members. ShowRamp stores a ramp with its earlier ones, redraws the plot and calls
 * ReadTimer, which turns the form into timerOptions_ and ends in ShowSummary. ShowStopped and
 * ShowEntriesChanged change only a notice and go straight to ShowSummary, which words the whole
 * text anew from the members. Mouse moves over the plot reach PointAt through the event filter.
 * The constructor calls Retranslate before ShowRamp, so the choices are filled before the fields
 * are first read.
 */
#include "curve/CurveWindow.h"

#include "app/Appearance.h"
#include "application/Summary.h"
#include "application/Wording.h"
#include "common/ContextMenus.h"
#include "common/Language.h"
#include "common/WindowRole.h"
#include "curve/CurvePlot.h"
#include "curve/RampExport.h"
#include "curve/SummaryText.h"
#include "ramp/CalculateRamp.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextCharFormat>
#include <algorithm>
#include <limits>

namespace {

constexpr int kPointerGrace = 4; // pixels

} // namespace

TCurveWindow::TCurveWindow(const ICurvePlot& plot, QWidget* parent)
    : QWidget(parent, Qt::Window), plot_(plot) {
    setObjectName("CurveWindow");
    AnnounceAsWindow(*this);
    UseButtonFaceBackground(*this);

    cht1 = plot_.CreateView(this, WindowLanguage());
    cht1->setObjectName("cht1");
    // Room for the plot with its axes whole and the legend of five ramps below it.
    cht1->setMinimumSize(300, 260);
    // Without tracking, moves would arrive only while a button is held down. The filter sits on
    // the viewport because that, not the scroll area around it, receives the mouse events.
    cht1->viewport()->setMouseTracking(true);
    cht1->viewport()->installEventFilter(this);
    // A label inside the plot rather than a tool tip: a window of its own is not shown on
    // every desktop, and it need not be.
    lblPlateau = new QLabel(cht1->viewport());
    lblPlateau->setObjectName("lblPlateau");
    lblPlateau->setForegroundRole(QPalette::ToolTipText);
    lblPlateau->setBackgroundRole(QPalette::ToolTipBase);
    lblPlateau->setAutoFillBackground(true);
    lblPlateau->setFrameShape(QFrame::Box);
    lblPlateau->setMargin(3);
    // The label can end up under the pointer near the plot's lower right corner. If it took mouse
    // events, the viewport would get a Leave, eventFilter would hide the label, and it would
    // flicker.
    lblPlateau->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPlateau->hide();
    mmo1 = new TSummaryText(this);
    mmo1->setObjectName("mmo1");
    mmo1->setReadOnly(true);
    mmo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmo1->setMinimumWidth(180);
    mmo1->setMaximumWidth(270);
    mmo1->setTabChangesFocus(true);
    edtClock = new QLineEdit(this);
    edtClock->setObjectName("edtClock");
    edtPrescaler = new QSpinBox(this);
    edtPrescaler->setObjectName("edtPrescaler");
    // A spin box shows its special text at its minimum, so 0 has to stay the lowest value for
    // Retranslate's word for an automatic prescaler to appear.
    edtPrescaler->setRange(0, std::numeric_limits<int>::max());
    edtPrescaler->setValue(1);
    edtReload = new QComboBox(this);
    edtReload->setObjectName("edtReload");
    edtWidth = new QComboBox(this);
    edtWidth->setObjectName("edtWidth");
    // Their choices' words do not widen the window; the list shows them whole.
    for (QComboBox* choice : {edtReload, edtWidth}) {
        choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        choice->setMinimumContentsLength(6);
    }
    lblClockNote = new QLabel(this);
    lblClockNote->setObjectName("lblClockNote");
    QPalette red = lblClockNote->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblClockNote->setPalette(red);
    // The note has a room of its own that stays while it is hidden, so the prescaler stays
    // where the pointer expects it.
    auto* noteRoom = new QWidget(this);
    auto* noteLayout = new QVBoxLayout(noteRoom);
    noteLayout->setContentsMargins(0, 0, 0, 0);
    noteLayout->addWidget(lblClockNote);
    noteRoom->setFixedHeight(lblClockNote->sizeHint().height());
    lblClockNote->hide();

    // Each field is named by its label, for screen readers too.
    const auto labelOf = [this](QWidget* field) {
        auto* label = new QLabel(this);
        label->setBuddy(field);
        return label;
    };
    timerFields_ = new QFormLayout;
    timerFields_->addRow(labelOf(edtClock), edtClock);
    timerFields_->addRow(noteRoom);
    timerFields_->addRow(labelOf(edtPrescaler), edtPrescaler);
    timerFields_->addRow(labelOf(edtReload), edtReload);
    timerFields_->addRow(labelOf(edtWidth), edtWidth);
    auto* side = new QVBoxLayout;
    side->addWidget(mmo1, 1);
    side->addLayout(timerFields_);
    auto* layout = new QHBoxLayout(this);
    // The plot takes three parts of the width to the summary's one, the summary between its
    // narrowest readable width and the width of its longest lines.
    layout->addWidget(cht1, 3);
    layout->addLayout(side, 1);
    connect(edtClock, &QLineEdit::textChanged, this, &TCurveWindow::ReadTimer);
    // Esc and Ctrl+W close the window, as they close a viewer's window.
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    // The action sits in no menu, so its shortcuts work only because the window itself holds it.
    addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    connect(edtPrescaler, &QSpinBox::valueChanged, this, &TCurveWindow::ReadTimer);
    connect(edtReload, &QComboBox::currentIndexChanged, this, &TCurveWindow::ReadTimer);
    connect(edtWidth, &QComboBox::currentIndexChanged, this, &TCurveWindow::ReadTimer);

    actClearEarlier = new QAction(this);
    actClearEarlier->setObjectName("actClearEarlier");
    connect(actClearEarlier, &QAction::triggered, this, &TCurveWindow::clearEarlierRequested);
    // Reads the members when a menu is built, so the items follow the ramp and the timer of that
    // moment.
    const auto addExports = [this](QMenu& menu) {
        AddRampExportActions(menu, this, ramp_, earlier_, timerOptions_);
        menu.addSeparator();
        AddLanguageItems(menu);
    };
    InstallContextMenu(*cht1, [this, addExports] {
        return ContextMenu(nullptr, {{actClearEarlier}}, addExports);
    });
    InstallContextMenu(*mmo1, [this, addExports] {
        return ContextMenu(mmo1->createStandardContextMenu(), {{actClearEarlier}}, addExports);
    });
    Retranslate();
    connect(&TLanguageChoice::Instance(), &TLanguageChoice::changed, this,
            &TCurveWindow::Retranslate);
    ShowRamp(std::nullopt, {});
}

void TCurveWindow::Retranslate() {
    using application::TText;
    setWindowTitle(Tr(TText::CurveTitle));
    cht1->setAccessibleName(Tr(TText::CurvePlotName));
    mmo1->setAccessibleName(Tr(TText::CurveSummaryName));

    static_cast<QLabel*>(timerFields_->labelForField(edtClock))->setText(Tr(TText::ClockLabel));
    static_cast<QLabel*>(timerFields_->labelForField(edtPrescaler))
        ->setText(Tr(TText::PrescalerLabel));
    static_cast<QLabel*>(timerFields_->labelForField(edtReload))->setText(Tr(TText::ReloadLabel));
    static_cast<QLabel*>(timerFields_->labelForField(edtWidth))->setText(Tr(TText::WidthLabel));
    edtPrescaler->setSpecialValueText(Tr(TText::PrescalerAuto));
    FillChoices();
    actClearEarlier->setText(Tr(TText::ClearEarlier));
    plot_.ShowRamp(*cht1, ramp_, earlier_, WindowLanguage());
    ShowSummary();
}

TCurveWindow::~TCurveWindow() = default;

void TCurveWindow::ShowRamp(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier) {
    ramp_ = ramp;
    earlier_ = earlier;
    // The hint told of a Calculate that stopped after the previous ramp, so a new ramp ends it.
    // entriesChanged_ stays as it is until ShowEntriesChanged is called.
    hint_.reset();
    actClearEarlier->setEnabled(!earlier_.empty());
    plot_.ShowRamp(*cht1, ramp_, earlier_, WindowLanguage());
    lblPlateau->hide();
    // The clock has to be read again, as the new ramp may have another decimal separator. This
    // also brings the summary up to date.
    ReadTimer();
}

void TCurveWindow::ShowStopped(const application::TOutcome& stopped, char32_t separator) {
    hint_ = stopped.Hint;
    // Kept with the hint because ShowSummary words it anew each time, after a change of language
    // too, and the ramp shown may have been read with another separator.
    hintSeparator_ = separator;
    ShowSummary();
}

void TCurveWindow::ShowEntriesChanged(bool changed) {
    if (changed == entriesChanged_)
        return;
    entriesChanged_ = changed;
    ShowSummary();
}

QSize TCurveWindow::sizeHint() const {
    return kPlotSize;
}

void TCurveWindow::FillChoices() {
    using application::TText;
    // Clearing and refilling move the current index, to −1 and then 0, which would run ReadTimer
    // on half-filled lists. The blockers last to the end of the method and so cover
    // setCurrentIndex too.
    const QSignalBlocker reload(edtReload), width(edtWidth);
    // On the first call the lists are empty and the index −1 becomes 0: the period, and no width.
    // Later calls keep a choice by its place, so the items must keep their order; 32 bits stays at
    // 2.
    const int reloadAt = std::max(edtReload->currentIndex(), 0);
    const int widthAt = std::max(edtWidth->currentIndex(), 0);
    edtReload->clear();
    edtReload->addItem(Tr(TText::ReloadPeriod));
    edtReload->addItem(Tr(TText::ReloadTop));
    edtWidth->clear();
    edtWidth->addItem(Tr(TText::WidthNone));
    // The bare number goes along as item data, so ReadTimer need not parse the translated words.
    for (const int bits : {16, 32})
        edtWidth->addItem(Tr(TText::WidthBits).arg(bits), bits);
    edtReload->setCurrentIndex(reloadAt);
    edtWidth->setCurrentIndex(widthAt);
}

void TCurveWindow::ReadTimer() {
    using application::TText;
    // Starting from empty options drops a former timer as soon as the clock is cleared or cannot
    // be read.
    timerOptions_ = {};
    timerOptions_.Reload =
        edtReload->currentIndex() == 1 ? formats::TReload::Top : formats::TReload::Period;
    if (edtWidth->currentIndex() > 0)
        timerOptions_.CheckWidth = edtWidth->currentData().toInt();
    const bool automatic = edtPrescaler->value() == 0;
    const QString text = edtClock->text();
    QString note;
    // An empty clock just means no timer and gets no note. Without a ramp there is no separator to
    // read the text with, so the field waits for ShowRamp to read it again.
    if (ramp_ && !text.trimmed().isEmpty()) {
        const std::string clockText = text.toStdString();
        // As the command line reads --timer-clock and --prescaler.
        const std::optional<double> clock =
            ramp::ReadRealText(clockText, ramp_->Request.DecimalSeparator);
        // The negated comparison refuses NaN along with 0 and negative clocks. For example,
        // 1000000 with prescaler 0 and no width gives the width note and no timer; with 16 bits it
        // gives a timer with prescaler 1 and a PrescalerChoice beside it.
        if (!clock || !(*clock > 0))
            note = Tr(TText::ClockNote);
        else if (automatic && !timerOptions_.CheckWidth)
            note = Tr(TText::WidthNote);
        else
            timerOptions_.Timer =
                formats::TTimer{*clock, clockText, automatic ? 1 : edtPrescaler->value()};
        if (timerOptions_.Timer && automatic)
            timerOptions_.PrescalerChoice = formats::TPrescalerChoice{};
    }
    lblClockNote->setText(note);
    lblClockNote->setVisible(!note.isEmpty());
    ShowSummary();
}

// Puts the text together from the top: the notices in red, then the body in the default format.
// Each notice brings its own blank line, so one that does not apply leaves no gap.
void TCurveWindow::ShowSummary() {
    using application::TText;
    const application::TLanguage language = WindowLanguage();
    const application::TRampSummaryText parts =
        application::SummaryText(ramp_, earlier_, timerOptions_, language);
    QTextCharFormat warning;
    warning.setForeground(Qt::red);
    QList<TSummaryText::TRun> runs;
    if (entriesChanged_)
        runs.append({Tr(TText::EntriesChanged) + "\n\n", warning});
    if (hint_)
        runs.append({Tr(TText::StoppedHint)
                             .arg(Utf8(application::HintText(*hint_, language, hintSeparator_))) +
                         "\n\n",
                     warning});
    if (!parts.Warnings.empty())
        runs.append({Utf8(parts.Warnings) + "\n\n", warning});
    runs.append({Utf8(parts.Body), {}});
    mmo1->SetRuns(std::move(runs));
}

bool TCurveWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cht1->viewport()) {
        if (event->type() == QEvent::MouseMove)
            PointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            lblPlateau->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TCurveWindow::PointAt(QPoint at) {
    const std::optional<std::size_t> place =
        ramp_ ? plot_.PlateauAt(*cht1, *ramp_, at, kPointerGrace) : std::nullopt;
    if (!place) {
        lblPlateau->hide();
        return;
    }
    const ramp::TPlateau& plateau = ramp_->Plateaus[*place];
    lblPlateau->setText(Utf8(application::ReadoutText(plateau, WindowLanguage())));
    // The size has to follow the new text before the move below, which takes the label's width and
    // height into account.
    lblPlateau->adjustSize();
    // Below right of the pointer, kept inside the plot.
    const QRect room = cht1->viewport()->rect();
    const QPoint corner = at + QPoint(12, 16);
    // In a viewport 400 wide, right() is 399; a label 120 wide with the pointer at x = 300 would
    // start at 312 and is pulled back to 279.
    lblPlateau->move(std::min(corner.x(), room.right() - lblPlateau->width()),
                     std::min(corner.y(), room.bottom() - lblPlateau->height()));
    lblPlateau->show();
}
