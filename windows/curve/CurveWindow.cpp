/*
 * Shows a ramp as a plot beside a text summary, with a timer clock and prescaler that add tick
 * counts to the text. The owner feeds it through ShowRamp, ShowStopped and ShowEntriesChanged;
 * these store what they are given, and the text is then rebuilt from the stored state by
 * ShowSummary. Edits of the timer fields take the same path through ReadTimer. Mouse moves over
 * the plot arrive through the event filter and place a small label that names the plateau under
 * the pointer. The context menus read the stored ramp and timer each time they open.
 */
#include "curve/CurveWindow.h"

#include "app/Appearance.h"
#include "common/ContextMenus.h"
#include "common/WindowRole.h"
#include "curve/CurvePlot.h"
#include "curve/CurveSummary.h"
#include "curve/LineBreaks.h"
#include "curve/NumberText.h"
#include "curve/RampExport.h"
#include "formats/OutputFormats.h"
#include "ramp/CalculateRamp.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <algorithm>
#include <limits>

namespace {

constexpr int kPointerGrace = 4; // pixels

// The summary, copied without the joiners that keep its words and figures whole.
class TSummaryText final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // Replaces the default data, so the clipboard gets plain text only, without the red of the
    // warnings. The caller takes ownership of the returned object.
    QMimeData* createMimeDataFromSelection() const override {
        auto* copied = new QMimeData;
        copied->setText(WithoutWordJoiners(textCursor().selection().toPlainText()));
        return copied;
    }
};

} // namespace

TCurveWindow::TCurveWindow(const ICurvePlot& plot, QWidget* parent)
    : QWidget(parent, Qt::Window), plot_(plot) {
    setObjectName("CurveWindow");
    setWindowTitle("加速曲线");
    AnnounceAsWindow(*this);
    UseButtonFaceBackground(*this);

    cht1 = plot_.CreateView(this);
    cht1->setObjectName("cht1");
    // Room for the plot with its axes whole and the legend of five ramps below it.
    cht1->setMinimumSize(300, 260);
    cht1->setAccessibleName("加速曲线图");
    // Without tracking, moves arrive only while a button is held. They go to the viewport rather
    // than to the view, so the filter is installed there.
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
    // Near the lower right corner the label can lie under the pointer. If it took the mouse
    // events, the viewport would get a Leave and the label would hide and come back in turns.
    lblPlateau->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPlateau->hide();
    mmo1 = new TSummaryText(this);
    mmo1->setObjectName("mmo1");
    // Lines break between words and figures; only a part wider than a line breaks inside.
    mmo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    mmo1->setReadOnly(true);
    mmo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmo1->setMinimumWidth(180);
    mmo1->setMaximumWidth(270);
    mmo1->setTabChangesFocus(true);
    mmo1->setAccessibleName("曲线摘要");
    edtClock = new QLineEdit(this);
    edtClock->setObjectName("edtClock");
    edtPrescaler = new QSpinBox(this);
    edtPrescaler->setObjectName("edtPrescaler");
    // The lower bound of 1 keeps a zero or negative prescaler out of the timer, so ReadTimer has
    // only the clock to check.
    edtPrescaler->setRange(1, std::numeric_limits<int>::max());
    lblClockNote = new QLabel("定时器时钟须为大于 0 的实数。", this);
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

    auto* timer = new QFormLayout;
    timer->addRow("定时器时钟 (Hz)", edtClock);
    timer->addRow(noteRoom);
    timer->addRow("预分频", edtPrescaler);
    auto* side = new QVBoxLayout;
    side->addWidget(mmo1, 1);
    side->addLayout(timer);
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
    addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    connect(edtPrescaler, &QSpinBox::valueChanged, this, &TCurveWindow::ReadTimer);

    actClearEarlier = new QAction("清除之前的曲线", this);
    actClearEarlier->setObjectName("actClearEarlier");
    connect(actClearEarlier, &QAction::triggered, this, &TCurveWindow::clearEarlierRequested);
    // Captures the window rather than the values, and runs each time a menu is built, so the
    // export actions get the ramp, earlier ramps and timer of that moment.
    const auto addExports = [this](QMenu& menu) {
        AddRampExportActions(menu, this, ramp_, earlier_, timer_);
    };
    // Both menus share actClearEarlier. It belongs to the window, so destroying a menu after use
    // leaves it alive, and disabling it once affects both.
    InstallContextMenu(*cht1, [this, addExports] {
        return ContextMenu(nullptr, {{actClearEarlier}}, addExports);
    });
    InstallContextMenu(*mmo1, [this, addExports] {
        return ContextMenu(mmo1->createStandardContextMenu(), {{actClearEarlier}}, addExports);
    });
    // Has to come last: it uses the plot view, the label, the action and the timer fields made
    // above. It leaves the window with empty axes and the prompt to calculate.
    ShowRamp(std::nullopt, {});
}

TCurveWindow::~TCurveWindow() = default;

// Stores copies, so the caller's ramp may change afterwards. It also clears the hint of a stopped
// Calculate, so when both are to be shown, ShowStopped must be called after this.
void TCurveWindow::ShowRamp(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier) {
    ramp_ = ramp;
    earlier_ = earlier;
    hint_.clear();
    actClearEarlier->setEnabled(!earlier_.empty());
    plot_.ShowRamp(*cht1, ramp_, earlier_);
    // The label may still name a plateau of the ramp just replaced.
    lblPlateau->hide();
    // The clock text is read with the ramp's decimal separator, so a new ramp can change its value
    // or whether it can be read. This also rebuilds the summary.
    ReadTimer();
}

// Leaves the ramp and the plot alone and changes only the text. A stop without a fault, or with
// one that has no frequency hint, clears an earlier hint.
void TCurveWindow::ShowStopped(const TStoppedCalculate& stopped) {
    const std::optional<double> limit =
        stopped.Fault ? formats::FrequencyHint(stopped.Params, stopped.DecimalSeparator,
                                               stopped.Fault->Kind())
                      : std::nullopt;
    // The limit is written with the separator of the stopped Calculate, which may differ from that
    // of the ramp still shown.
    hint_ = limit ? QString("最近一次计算出错，这里仍是之前的加速曲线。\n"
                            "提示：运行频率必须低于极限频率 X = %1 Hz（X = D·H/θ）")
                        .arg(TNumberText(stopped.DecimalSeparator).Quantity(*limit))
                  : QString();
    ShowSummary();
}

void TCurveWindow::ShowEntriesChanged(bool changed) {
    // Rebuilding the text drops the selection and scrolls to the top, so a repeated report of the
    // same state must not reach ShowSummary.
    if (changed == entriesChanged_)
        return;
    entriesChanged_ = changed;
    ShowSummary();
}

QSize TCurveWindow::sizeHint() const {
    return kPlotSize;
}

void TCurveWindow::ReadTimer() {
    const QString text = edtClock->text();
    // Reset first, so that an empty or unreadable clock leaves no earlier timer behind for the
    // summary and the exports.
    timer_.reset();
    bool readable = true;
    // An empty field means no timer and is no mistake. Without a ramp there is no separator to
    // read with, so the text stays unjudged until ShowRamp calls again. With a ramp, "0" is read
    // but is not above 0: the note appears and the tick lines are left out.
    if (ramp_ && !text.trimmed().isEmpty()) {
        const std::string clockText = text.toStdString();
        // As the command line reads --timer-clock.
        const std::optional<double> clock = ramp::ReadRealText(clockText, ramp_->DecimalSeparator);
        readable = clock && *clock > 0;
        if (readable)
            timer_ = formats::TTimer{*clock, clockText, edtPrescaler->value()};
    }
    lblClockNote->setVisible(!readable);
    ShowSummary();
}

// Rebuilds the whole text from the stored state: first the red parts, namely changed entries, the
// hint and the warnings, each followed by a blank line, then the body.
void TCurveWindow::ShowSummary() {
    mmo1->clear();
    const TCurveSummary parts = CurveSummary(ramp_, earlier_, timer_);
    // Read-only stops the user's typing but not a cursor on the document.
    QTextCursor cursor(mmo1->document());
    QTextCharFormat warning;
    warning.setForeground(Qt::red);
    if (entriesChanged_)
        cursor.insertText(
            WrappingBetweenWords("主窗口的参数已改动：这里仍是按之前的参数算出的曲线，"
                                 "按“计算”后更新。\n\n"),
            warning);
    if (!hint_.isEmpty())
        cursor.insertText(WrappingBetweenWords(hint_ + "\n\n"), warning);
    if (!parts.Warnings.isEmpty())
        cursor.insertText(WrappingBetweenWords(parts.Warnings + "\n\n"), warning);
    // The empty format is given explicitly; without it the body would go on in the red of the text
    // before it.
    cursor.insertText(WrappingBetweenWords(parts.Body), {});
    mmo1->moveCursor(QTextCursor::Start);
}

bool TCurveWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cht1->viewport()) {
        if (event->type() == QEvent::MouseMove)
            PointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            lblPlateau->hide();
    }
    // The base class filters nothing out, so the view still handles the moves seen here.
    return QWidget::eventFilter(watched, event);
}

void TCurveWindow::PointAt(QPoint at) {
    const std::optional<std::size_t> place =
        ramp_ ? plot_.PlateauAt(*cht1, *ramp_, at, kPointerGrace) : std::nullopt;
    if (!place) {
        lblPlateau->hide();
        return;
    }
    // The place is a position in the record's list, while the label shows the plateau's own Index.
    // A place is only found when there is a ramp, so the access is valid here.
    const ramp::TPlateau& plateau = ramp_->Plateaus[*place];
    lblPlateau->setText(QString("台阶 %1\n速度 %2 微步/秒\n步数 %3")
                            .arg(plateau.Index)
                            .arg(plateau.Speed)
                            .arg(plateau.Steps));
    // The size must follow the new text before the label's width and height are used below.
    lblPlateau->adjustSize();
    // Below right of the pointer, kept inside the plot.
    const QRect room = cht1->viewport()->rect();
    const QPoint corner = at + QPoint(12, 16);
    // In a viewport 300 pixels wide, right() is 299, so a label 90 wide starts at 209 at most: a
    // pointer at x 290 asks for 302 and gets 209.
    lblPlateau->move(std::min(corner.x(), room.right() - lblPlateau->width()),
                     std::min(corner.y(), room.bottom() - lblPlateau->height()));
    lblPlateau->show();
}
