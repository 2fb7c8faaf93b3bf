#include "curve/RampComparison.h"

#include "curve/NumberText.h"
#include "curve/RampHistory.h"
#include "formats/Inputs.h"
#include "ramp/CalculateRamp.h"
#include "ramp/IntegerText.h"
#include "ramp/Trim.h"

#include <QStringList>
#include <cmath>
#include <cstdint>

namespace {

// A number of the ramp, named as the summary and the hints name it: a text with a symbol.
using TQuantity = formats::TInput;

const QString kUndefined = "无定义";
const QChar kMinus(0x2212);

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string_view Text(const TRampRecord& ramp, const TQuantity& quantity) {
    return ramp::TrimBlanks(ramp.Params.*quantity.Field);
}

// The value as the calculation read it; nothing for a text it did not read as a double.
std::optional<double> Value(const TRampRecord& ramp, const TQuantity& quantity) {
    if (quantity.Kind == formats::TInputKind::Real)
        return ramp::ReadRealText(Text(ramp, quantity), ramp.DecimalSeparator);
    const std::optional<std::int32_t> value = ramp::ReadIntegerText(Text(ramp, quantity));
    return value ? std::optional<double>(*value) : std::nullopt;
}

bool ValueDiffers(const TRampRecord& a, const TRampRecord& b, const TQuantity& quantity) {
    const std::optional<double> x = Value(a, quantity);
    const std::optional<double> y = Value(b, quantity);
    if (x && y)
        return *x != *y;
    return x || y || Text(a, quantity) != Text(b, quantity);
}

QString ValueText(const TRampRecord& ramp, const TQuantity& quantity) {
    const std::optional<double> value = Value(ramp, quantity);
    if (!value) {
        return Utf8(Text(ramp, quantity));
    }
    if (quantity.Kind != formats::TInputKind::Real)
        return QString::number(static_cast<std::int32_t>(*value));
    return TNumberText(ramp.DecimalSeparator).Exact(*value);
}

// The magnitude `text` with the sign of `value`: "+12", "−12", "0".
QString Signed(const QString& magnitude, double value) {
    if (value > 0)
        return "+" + magnitude;
    if (value < 0)
        return kMinus + magnitude;
    return magnitude;
}

// The change from `from` to `to` in per cent of `from`: one decimal below 1000 %, none below a
// million, beyond that five significant digits.
QString PercentChange(double from, double to, const TNumberText& number) {
    const double change = from != 0 ? (to - from) / std::abs(from) * 100 : NAN;
    if (!std::isfinite(change))
        return "百分比" + kUndefined;
    const double magnitude = std::abs(change);
    const QString text = magnitude < 1e6 ? number.Fixed(magnitude, magnitude < 1000 ? 1 : 0)
                                         : number.Quantity(magnitude);
    // A change that rounds to nothing has no sign.
    return Signed(text, text == number.Fixed(0, 1) ? 0 : change) + " %";
}

} // namespace

QString DifferenceLabel(const TRampRecord& earlier, const TRampRecord& shown) {
    QStringList differences;
    for (const TQuantity& quantity : formats::RampTexts())
        if (!quantity.Symbol.empty() && ValueDiffers(earlier, shown, quantity))
            differences << QString("%1 = %2%3")
                               .arg(Utf8(quantity.Symbol), ValueText(earlier, quantity),
                                    Utf8(quantity.UnitAfterValue));
    return differences.join(", ");
}

TEarlierRamps EarlierRamps(const TRampHistory& history, const std::optional<TRampRecord>& shown) {
    TEarlierRamps earlier;
    for (std::shared_ptr<const TRampRecord>& ramp : history.Before(shown))
        earlier.push_back({ramp, shown ? DifferenceLabel(*ramp, *shown) : QString()});
    return earlier;
}

QString ComparisonText(const TRampRecord& previous, const QString& label,
                       const TRampRecord& shown) {
    const TNumberText number(shown.DecimalSeparator);
    const auto seconds = [&](double t) {
        return std::isfinite(t) ? number.Quantity(t) + " s" : kUndefined;
    };
    const double timeFrom = previous.Shape.RampTime;
    const double timeTo = shown.Shape.RampTime;
    const QString rampTime =
        QString("Ta %1 → %2（%3）")
            .arg(seconds(timeFrom), seconds(timeTo), PercentChange(timeFrom, timeTo, number));

    const std::int64_t stepsFrom = previous.Summary().TotalSteps();
    const QString from = QString::number(stepsFrom);
    QString steps;
    if (shown.Fault) {
        steps = QString("Σ %1 → %2（曲线不完整）").arg(from, kUndefined);
    } else {
        // Totals of at most a million plateaus of 32-bit step counts: the difference fits.
        const std::int64_t stepsTo = shown.Summary().TotalSteps();
        const std::int64_t difference = stepsTo - stepsFrom;
        steps = QString("Σ %1 → %2（%3，%4）")
                    .arg(from, QString::number(stepsTo),
                         Signed(QString::number(difference).remove(u'-'), double(difference)),
                         PercentChange(double(stepsFrom), double(stepsTo), number));
    }
    return QString("与上一条曲线（%1）相比：\n%2\n%3").arg(label, rampTime, steps);
}
