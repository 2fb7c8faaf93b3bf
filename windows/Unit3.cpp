/*
 * Shows the last ramp as a plot beside a text summary, with timer counts once a clock is entered.
 * ShowRamp stores the ramp, has the plot drawn and passes through ReadTimer, which reads the clock
 * again and ends in ShowSummary. ShowStopped and ShowEntriesChanged only alter the red notes and
 * rebuild the text, leaving the curve as it is. Mouse moves over the plot's viewport reach PointAt
 * through the event filter, and it labels the plateau found there.
 */
#include "Unit3.h"

#include "Appearance.h"
#include "ContextMenus.h"
#include "CurvePlot.h"
#include "NumberText.h"
#include "RampComparison.h"
#include "RampExport.h"
#include "WindowRole.h"
#include "formats/OutputFormats.h"
#include "formats/RampChecks.h"
#include "ramp/CalculateRamp.h"
#include "ramp/FaultMessage.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextCharFormat>
#include <QTextCursor>
#include <algorithm>
#include <limits>

namespace {

constexpr int kPointerGrace = 4; // pixels
constexpr QSize kPreferredSize{960, 540};

QString FieldName(formats::TRampWarning::TField field) {
    switch (field) {
    case formats::TRampWarning::TField::Speed:
        return "速度";
    case formats::TRampWarning::TField::StepCount:
        return "步数";
    case formats::TRampWarning::TField::Ticks:
        return "定时器计数值";
    }
    // Reached only for a value outside the enumerators.
    return {};
}

// The command line's warning, worded from the same facts.
QString WarningText(const formats::TRampWarning& warning, const TNumberText& number) {
    using TKind = formats::TRampWarning::TKind;
    // Only a deceleration table is named. Warnings feeds the checks the acceleration table alone,
    // so this window's own warnings carry the plain heading.
    const QString head =
        warning.Table == formats::TTable::Deceleration ? "警告：减速表：" : "警告：";
    // Fills %1 with how many plateaus are affected and %2 with the plateau the warning names, so
    // each text passed in must use the markers in that sense.
    const auto counted = [&](const char* what) {
        return head + QString(what).arg(warning.Count).arg(warning.Plateau);
    };
    switch (warning.Kind) {
    case TKind::Wrapped:
        return counted("有 %1 个台阶的速度或步数超出 32 位整数范围，只保留了低 32 位，"
                       "数值已回绕；第一个是台阶 %2。");
    case TKind::Negative:
        return counted("有 %1 个台阶的速度、步数或定时器计数值为负；第一个是台阶 %2。");
    case TKind::ZeroSteps:
        return counted("有 %1 个台阶的步数为 0；第一个是台阶 %2。");
    case TKind::NoTicks:
        return counted("有 %1 个台阶没有定时器计数值（速度为 0，或计数值超出 64 位）；"
                       "第一个是台阶 %2。");
    case TKind::ZeroTicks:
        return counted("有 %1 个台阶的定时器计数值为 0（定时器对这些速度太慢）；"
                       "第一个是台阶 %2。");
    case TKind::NoPlateaus:
        return head + QString("台阶数 %1 得不到任何台阶。").arg(warning.Value);
    case TKind::BelowTarget:
        return head + QString("末台阶速度 %1 微步/秒 低于目标速度 M·F = %2 微步/秒。")
                          .arg(warning.LastSpeed)
                          .arg(number.Exact(warning.Target));
    case TKind::TooWide:
        return head + QString("台阶 %1 的%2 %3 超出 %4 位无符号字段。")
                          .arg(warning.Plateau)
                          .arg(FieldName(warning.Field))
                          .arg(warning.Value)
                          .arg(warning.Width);
    case TKind::MoreTooWide:
        return head + QString("另有 %1 个数值超出 %2 位无符号字段；第一个在台阶 %3。")
                          .arg(warning.Count)
                          .arg(warning.Width)
                          .arg(warning.Plateau);
    }
    return {};
}

// Empty both without a timer and when the speed has no tick count; callers that must tell the two
// apart look at the timer itself.
std::optional<std::int64_t> Ticks(const std::optional<formats::TTimer>& timer,
                                  const ramp::TPlateau& plateau) {
    return timer ? formats::TimerTicks(*timer, plateau.Speed) : std::nullopt;
}

// The fault comes first, then what the checks found. The fault's message is the last argument
// filled in, because a marker such as %1 inside it would be replaced by any later arg call.
QStringList Warnings(const TRampRecord& ramp, const ramp::TRampSummary& summary,
                     const std::optional<formats::TTimer>& timer, const TNumberText& number) {
    QStringList warnings;
    if (ramp.Fault)
        warnings << QString("错误：计算中途出错，只得到 %1 个台阶（应有 %2 个）。\n%3")
                        .arg(summary.Delivered())
                        .arg(ramp.Shape.PlateauCount)
                        .arg(QString::fromStdString(ramp::ShownMessage(*ramp.Fault)));
    // The checks of the command line, so that both warn of the same ramp alike.
    formats::TTableOptions options;
    options.Timer = timer;
    formats::TRampChecks checks(options);
    for (const ramp::TPlateau& plateau : ramp.Plateaus)
        checks.Add(formats::TTable::Acceleration, plateau, Ticks(timer, plateau));
    // The checks see each plateau first, then the summary and whether the ramp ended without a
    // fault. Found is read after that, so it includes anything the end of the table adds.
    checks.EndTable(formats::TTable::Acceleration, summary, !ramp.Fault);
    for (const formats::TRampWarning& warning : checks.Found())
        warnings << WarningText(warning, number);
    return warnings;
}

struct TSummaryParts {
    QString Warnings; // in red, above the rest
    QString Body;
};

// Without a ramp there are no warnings and the body is a prompt to calculate. The earlier ramps
// and the timer are then ignored.
TSummaryParts SummaryParts(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier,
                           const std::optional<formats::TTimer>& timer) {
    if (!ramp)
        return {{}, "还没有加速曲线。\n请在主窗口填写参数并按“计算”。"};
    const ramp::TRampShape& shape = ramp->Shape;
    const ramp::TRampSummary summary = ramp->Summary();
    // Built from the separator stored with the ramp, not the current system one, which may have
    // changed since the calculation.
    const TNumberText number(ramp->DecimalSeparator);
    const QString none = "—";
    // A figure without a meaning for this ramp, or beyond a double's range.
    const QString undefined = "无定义";
    const auto orUndefined = [&](const std::optional<double>& value) {
        return value ? number.Exact(*value) : undefined;
    };
    const std::optional<double> sliceTime = summary.SliceTime();
    QStringList body;
    // Only the front entry of the earlier ramps is compared in the text, even when the plot
    // receives several.
    if (!earlier.empty())
        body << ComparisonText(*earlier.front().Ramp, earlier.front().Label, *ramp) << QString();
    // N is the count the ramp's shape announces, while the sums and the last speed come from the
    // plateaus delivered. If a fault stops a ramp of 100 after 40, N still reads 100 but the total
    // covers 40; the red fault text gives both numbers.
    body << QStringList{
        QString("极限频率 X = %1 Hz").arg(number.Quantity(shape.LimitFrequency)),
        QString("加速时间 Ta = %1 s").arg(number.Quantity(shape.RampTime)),
        QString("台阶时长 Δt = %1 s").arg(sliceTime ? number.Quantity(*sliceTime) : undefined),
        QString("台阶数 N = %1").arg(shape.PlateauCount),
        QString("细分数 M = %1").arg(shape.Microsteps ? QString::number(*shape.Microsteps) : none),
        QString(),
        QString("总微步数 Σ = %1").arg(summary.TotalSteps()),
        QString("折合整步 = %1").arg(orUndefined(summary.FullSteps())),
        QString("折合转数 = %1 转").arg(orUndefined(summary.Revolutions())),
        QString(),
        QString("末台阶速度 = %1 微步/秒")
            .arg(summary.Delivered() > 0 ? QString::number(summary.LastSpeed()) : none),
        QString("目标速度 M·F = %1 微步/秒").arg(orUndefined(summary.TargetSpeed())),
    };
    if (timer) {
        // A null plateau and a speed without a tick count both show as a dash.
        const auto ticksOf = [&](const ramp::TPlateau* plateau) {
            const std::optional<std::int64_t> ticks =
                plateau != nullptr ? Ticks(timer, *plateau) : std::nullopt;
            return ticks ? QString::number(*ticks) : none;
        };
        // front() and back() are undefined on an empty vector, so an empty ramp passes null
        // pointers instead. With a single plateau both lines show the same count.
        const bool any = !ramp->Plateaus.empty();
        body << QString()
             << QString("定时器时钟 = %1 Hz，预分频 %2")
                    .arg(number.Exact(timer->Clock))
                    .arg(timer->Prescaler)
             << QString("首台阶计数值 = %1").arg(ticksOf(any ? &ramp->Plateaus.front() : nullptr))
             << QString("末台阶计数值 = %1").arg(ticksOf(any ? &ramp->Plateaus.back() : nullptr));
    }
    // Warnings are parted by a blank line because one of them can span several lines itself.
    return {Warnings(*ramp, summary, timer, number).join("\n\n"), body.join(u'\n')};
}

} // namespace

// Builds the controls, connects them, and only then calls ShowRamp with no ramp. That call uses
// the plot, the label, the summary, the timer entries and the clear action, so it has to stay
// last.
TForm3::TForm3(const ICurvePlot& plot, QWidget* parent) : QWidget(parent, Qt::Window), plot_(plot) {
    setObjectName("Form3");
    setWindowTitle("加速曲线");
    AnnounceAsWindow(*this);
    UseButtonFaceBackground(*this);

    cht1 = plot_.CreateView(this);
    cht1->setObjectName("cht1");
    cht1->setMinimumSize(240, 180);
    cht1->setAccessibleName("加速曲线图");
    // Without tracking, moves arrive only while a mouse button is held. A scroll area's mouse
    // events go to its viewport, so tracking and the filter are set there and not on the view.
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
    // The label can end up under the pointer near the plot's edge; moves over it must still reach
    // the viewport, or the label would stop following.
    lblPlateau->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblPlateau->hide();
    mmo1 = new QPlainTextEdit(this);
    mmo1->setObjectName("mmo1");
    mmo1->setReadOnly(true);
    // Has to follow setReadOnly, which resets these flags to selection by mouse alone. Keyboard
    // selection needs its own flag.
    mmo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    mmo1->setMinimumWidth(180);
    mmo1->setMaximumWidth(270);
    mmo1->setTabChangesFocus(true);
    mmo1->setAccessibleName("曲线摘要");
    edtClock = new QLineEdit(this);
    edtClock->setObjectName("edtClock");
    edtPrescaler = new QSpinBox(this);
    edtPrescaler->setObjectName("edtPrescaler");
    // A minimum of 1 keeps the prescaler from being zero. It also moves the spin box from its
    // initial 0 to 1, which emits valueChanged; ReadTimer is not connected yet, and it needs
    // lblClockNote, created below.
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
    // The room is exactly as tall as the note's size hint, so any margin would cut into the text.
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
    connect(edtClock, &QLineEdit::textChanged, this, &TForm3::ReadTimer);
    // Esc and Ctrl+W close the window, as they close a viewer's window.
    auto* closeWindow = new QAction(this);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    // The action is in no menu; adding it to the window is what makes its shortcuts work,
    // whichever child has the focus.
    addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &QWidget::close);
    connect(edtPrescaler, &QSpinBox::valueChanged, this, &TForm3::ReadTimer);

    // The window owns this action and both context menus show it. Adding it to a menu does not
    // pass ownership, so it outlives each menu that is destroyed.
    actClearEarlier = new QAction("清除之前的曲线", this);
    actClearEarlier->setObjectName("actClearEarlier");
    connect(actClearEarlier, &QAction::triggered, this, &TForm3::clearEarlierRequested);
    // The menu is built inside the callback, so the export actions are given the ramp, earlier
    // ramps and timer held at that moment, not those from construction.
    InstallContextMenu(*cht1, [this] {
        auto menu = std::make_unique<QMenu>();
        menu->addAction(actClearEarlier);
        menu->addSeparator();
        AddRampExportActions(*menu, this, ramp_, earlier_, timer_);
        return menu;
    });
    InstallContextMenu(*mmo1, [this] {
        // createStandardContextMenu hands its new menu to the caller, so it goes straight into a
        // unique_ptr.
        std::unique_ptr<QMenu> menu(mmo1->createStandardContextMenu());
        menu->addSeparator();
        menu->addAction(actClearEarlier);
        menu->addSeparator();
        AddRampExportActions(*menu, this, ramp_, earlier_, timer_);
        return menu;
    });
    ShowRamp(std::nullopt, {});
}

TForm3::~TForm3() = default;

// Replaces everything shown. The hint and the plateau label spoke of the former state, so both go.
// The note about changed entries is not touched here: it follows ShowEntriesChanged alone.
void TForm3::ShowRamp(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier) {
    ramp_ = ramp;
    earlier_ = earlier;
    hint_.clear();
    actClearEarlier->setEnabled(!earlier_.empty());
    plot_.ShowRamp(*cht1, ramp_, earlier_);
    lblPlateau->hide();
    // Runs after ramp_ is set, because the clock text is read with that ramp's decimal separator:
    // the same text can give another clock, or none, for a new ramp. It also rebuilds the summary.
    ReadTimer();
}

// Keeps the ramp and its plot and changes only the hint. A stop without a fault, or one for which
// FrequencyHint gives no limit, clears an earlier hint. The limit is read and written with the
// stopped calculation's own separator, which may differ from that of the ramp shown.
void TForm3::ShowStopped(const TStoppedCalculate& stopped) {
    const std::optional<double> limit =
        stopped.Fault ? formats::FrequencyHint(stopped.Params, stopped.DecimalSeparator,
                                               stopped.Fault->Kind())
                      : std::nullopt;
    hint_ = limit ? QString("最近一次计算出错，这里仍是之前的加速曲线。\n"
                            "提示：运行频率必须低于极限频率 X = %1 Hz（X = D·H/θ）")
                        .arg(TNumberText(stopped.DecimalSeparator).Quantity(*limit))
                  : QString();
    ShowSummary();
}

void TForm3::ShowEntriesChanged(bool changed) {
    // Rebuilding the summary loses the user's selection and scroll position, so a repeated state
    // leaves the text alone.
    if (changed == entriesChanged_)
        return;
    entriesChanged_ = changed;
    ShowSummary();
}

QSize TForm3::sizeHint() const {
    return kPreferredSize;
}

// Runs on each edit of the clock or prescaler and for each new ramp. Blank text means no timer and
// no note. Text that cannot be read, or a clock of 0 or less, means no timer and the note shown.
// Without a ramp there is no separator to read with, so the text is not judged.
void TForm3::ReadTimer() {
    const QString text = edtClock->text();
    // Cleared first, so that every path that does not accept the clock leaves no timer for the
    // summary and the exports.
    timer_.reset();
    bool readable = true;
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

// Rebuilds the whole text: the red notes first, from changed entries to the last stop to the
// ramp's own warnings, then the body.
void TForm3::ShowSummary() {
    mmo1->clear();
    const TSummaryParts parts = SummaryParts(ramp_, earlier_, timer_);
    QTextCursor cursor(mmo1->document());
    QTextCharFormat warning;
    warning.setForeground(Qt::red);
    if (entriesChanged_)
        cursor.insertText("主窗口的参数已改动：这里仍是按之前的参数算出的曲线，"
                          "按“计算”后更新。\n\n",
                          warning);
    if (!hint_.isEmpty())
        cursor.insertText(hint_ + "\n\n", warning);
    if (!parts.Warnings.isEmpty())
        cursor.insertText(parts.Warnings + "\n\n", warning);
    // The explicit empty format is needed: without one, the text would take on the red of the
    // warning before it.
    cursor.insertText(parts.Body, {});
    // The text was inserted through a separate cursor. This puts the widget's own caret back at
    // the top, so the warnings are what shows first.
    mmo1->moveCursor(QTextCursor::Start);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cht1->viewport()) {
        // Once the pointer has left, no further move arrives to hide the label, so Leave does it.
        // Both events still go on to the viewport, since the base filter does not consume them.
        if (event->type() == QEvent::MouseMove)
            PointAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            lblPlateau->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TForm3::PointAt(QPoint at) {
    const std::optional<std::size_t> place =
        ramp_ ? plot_.PlateauAt(*cht1, *ramp_, at, kPointerGrace) : std::nullopt;
    if (!place) {
        lblPlateau->hide();
        return;
    }
    // The place found is a position in Plateaus; the label shows the plateau's own Index.
    const ramp::TPlateau& plateau = ramp_->Plateaus[*place];
    lblPlateau->setText(QString("台阶 %1\n速度 %2 微步/秒\n步数 %3")
                            .arg(plateau.Index)
                            .arg(plateau.Speed)
                            .arg(plateau.Steps));
    // Must come before the move, which relies on the label's size for the new text.
    lblPlateau->adjustSize();
    // Below right of the pointer, kept inside the plot.
    const QRect room = cht1->viewport()->rect();
    const QPoint corner = at + QPoint(12, 16);
    // In a viewport 600 wide, right() is 599. With the pointer at x = 550 and a label 120 wide,
    // the wanted 562 gives way to 479, so the label ends at 598.
    lblPlateau->move(std::min(corner.x(), room.right() - lblPlateau->width()),
                     std::min(corner.y(), room.bottom() - lblPlateau->height()));
    lblPlateau->show();
}
