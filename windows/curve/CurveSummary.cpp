/*
 * Turns a ramp record into two texts: its warnings and its figures. CurveSummary takes one summary
 * of the record and uses it for both, so they rest on the same sums. Warnings runs the plateaus
 * through the shared checks and has WarningText word each finding. The timer is optional
 * throughout: without one there are no tick counts and the timer's lines are left out. A figure
 * that cannot be given appears as a word or a dash, never as a made-up zero.
 */
#include "curve/CurveSummary.h"

#include "curve/NumberText.h"
#include "curve/RampComparison.h"
#include "formats/RampChecks.h"
#include "ramp/FaultMessage.h"

#include <QStringList>

namespace {

QString FieldName(formats::TRampWarning::TField field) {
    switch (field) {
    case formats::TRampWarning::TField::Speed:
        return "速度";
    case formats::TRampWarning::TField::StepCount:
        return "步数";
    case formats::TRampWarning::TField::Ticks:
        return "定时器计数值";
    }
    // Reached only by a value that no case names; it then adds nothing to the sentence.
    return {};
}

// The command line's warning, worded from the same facts.
QString WarningText(const formats::TRampWarning& warning, const TNumberText& number) {
    using TKind = formats::TRampWarning::TKind;
    const QString head =
        warning.Table == formats::TTable::Deceleration ? "警告：减速表：" : "警告：";
    // For the warnings that count plateaus: `what` must hold %1 for the count and %2 for the first
    // plateau concerned. A count of 3 with plateau 5 reads "有 3 个台阶…第一个是台阶 5".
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
        // Each arg call fills the lowest marker left, so the calls follow the markers' numbers and
        // not their places in the sentence, where %3 comes before %2. For a negative target the
        // wording is "not reached" instead of "below": a last speed of -990 falls short of -1000
        // and yet is the larger number.
        return head + QString("末台阶速度 %1 微步/秒 %3目标速度 M·F = %2 微步/秒。")
                          .arg(warning.LastSpeed)
                          .arg(number.Exact(warning.Target))
                          .arg(warning.Target < 0 ? "未达到" : "低于");
    case TKind::TooWide:
        // Names a single value: plateau 7 with 70000 ticks in a 16-bit field, which ends at 65535,
        // reads "台阶 7 的定时器计数值 70000 超出 16 位无符号字段。"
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

// Empty both without a timer and when the timer has no count for this speed, so callers need only
// one test.
std::optional<std::int64_t> Ticks(const std::optional<formats::TTimer>& timer,
                                  const ramp::TPlateau& plateau) {
    return timer ? formats::TimerTicks(*timer, plateau.Speed) : std::nullopt;
}

QStringList Warnings(const TRampRecord& ramp, const ramp::TRampSummary& summary,
                     const std::optional<formats::TTimer>& timer, const TNumberText& number) {
    QStringList warnings;
    // A fault comes first, with the plateaus delivered against those asked for, say 40 of 100. Its
    // message is filled in last, so a marker inside it cannot swallow one of the numbers.
    if (ramp.Fault)
        warnings << QString("错误：计算中途出错，只得到 %1 个台阶（应有 %2 个）。\n%3")
                        .arg(summary.Delivered())
                        .arg(ramp.Shape.PlateauCount)
                        .arg(QString::fromStdString(ramp::ShownMessage(*ramp.Fault)));
    // The checks of the command line, so that both warn of the same ramp alike.
    formats::TTableOptions options;
    options.Timer = timer;
    formats::TRampChecks checks(options);
    // The checks see the plateaus in the ramp's order, then the end of the table, and only then
    // are the findings read. EndTable gets false as its last argument when a fault cut the ramp
    // short.
    for (const ramp::TPlateau& plateau : ramp.Plateaus)
        checks.Add(formats::TTable::Acceleration, plateau, Ticks(timer, plateau));
    checks.EndTable(formats::TTable::Acceleration, summary, !ramp.Fault);
    for (const formats::TRampWarning& warning : checks.Found())
        warnings << WarningText(warning, number);
    return warnings;
}

} // namespace

TCurveSummary CurveSummary(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier,
                           const std::optional<formats::TTimer>& timer) {
    // Everything below reads the record, so the case without one ends here, with no warnings and a
    // hint on how to get a curve.
    if (!ramp)
        return {{}, "还没有加速曲线。\n请在主窗口填写参数并按“计算”。"};
    const ramp::TRampShape& shape = ramp->Shape;
    const ramp::TRampSummary summary = ramp->Summary();
    // Numbers use the decimal separator stored with the ramp.
    const TNumberText number(ramp->DecimalSeparator);
    const QString none = "—";
    // A figure without a meaning for this ramp, or beyond a double's range.
    const QString undefined = "无定义";
    const auto orUndefined = [&](const std::optional<double>& value) {
        return value ? number.Exact(*value) : undefined;
    };
    const std::optional<double> sliceTime = summary.SliceTime();
    QStringList body;
    // The comparison is with the first earlier ramp only, which is the most recent; the empty
    // string sets it apart from the figures.
    if (!earlier.empty())
        body << ComparisonText(*earlier.front().Ramp, earlier.front().Label, *ramp) << QString();
    // The empty strings turn into blank lines between the groups when the list is joined. The last
    // speed is read only if at least one plateau was delivered; otherwise a dash stands in its
    // place.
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
        // Takes a pointer so that a ramp without plateaus can pass null and get the dash, as does
        // a plateau without a count.
        const auto ticksOf = [&](const ramp::TPlateau* plateau) {
            const std::optional<std::int64_t> ticks =
                plateau != nullptr ? Ticks(timer, *plateau) : std::nullopt;
            return ticks ? QString::number(*ticks) : none;
        };
        // Tested before front and back are called, which are undefined on an empty list. With a
        // single plateau both lines show the same count.
        const bool any = !ramp->Plateaus.empty();
        body << QString()
             << QString("定时器时钟 = %1 Hz，预分频\u00A0%2")
                    .arg(number.Exact(timer->Clock))
                    .arg(timer->Prescaler)
             << QString("首台阶计数值 = %1").arg(ticksOf(any ? &ramp->Plateaus.front() : nullptr))
             << QString("末台阶计数值 = %1").arg(ticksOf(any ? &ramp->Plateaus.back() : nullptr));
    }
    // Warnings are parted by a blank line, since one of them can itself run over several lines;
    // without warnings the first text is empty.
    return {Warnings(*ramp, summary, timer, number).join("\n\n"), body.join(u'\n')};
}
