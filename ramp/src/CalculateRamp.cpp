#include "ramp/CalculateRamp.h"

#include "CheckedExtended.h"
#include "RealText.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/IntegerText.h"
#include "ramp/SpeedTableLine.h"
#include "ramp/Trim.h"

namespace ramp {

using namespace checked;

bool CalculateRamp(const TRampParams& params, TRampSink& sink) {
    const std::string_view holdingText = TrimBlanks(params.HoldingTorque);
    const std::string_view timeConstantText = TrimBlanks(params.TimeConstant);
    const std::string_view plateauCountText = TrimBlanks(params.PlateauCount);
    const std::string_view frequencyText = TrimBlanks(params.RunningFrequency);
    const std::string_view detentText = TrimBlanks(params.DetentTorque);
    const std::string_view stepAngleText = TrimBlanks(params.StepAngle);
    const std::string_view microstepText = TrimBlanks(params.MicrostepCount);
    for (const std::string_view text : {holdingText, timeConstantText, plateauCountText,
                                        frequencyText, detentText, stepAngleText, microstepText})
        if (text.empty())
            return false;

    // The order of conversions and operations decides which fault the user sees first, and
    // the double stores decide the last bits of every plateau: both are part of the result.
    const char separator = DecimalSeparator();
    const double theta = StoreDouble(Mul(Div(ParseRealText(stepAngleText, separator), 180), kPi));
    const Extended q = Div(ParseRealText(holdingText, separator), theta);
    const double x = StoreDouble(Mul(ParseRealText(detentText, separator), q));
    const double t = StoreDouble(ParseRealText(timeConstantText, separator));
    const double f = StoreDouble(ParseRealText(frequencyText, separator));
    const Extended lnX = Ln(x);
    const double rampTime = StoreDouble(Mul(Sub(lnX, Ln(Sub(x, f))), t));
    const std::int32_t n = ParseIntegerText(plateauCountText);
    const double sliceTime = StoreDouble(Div(rampTime, n));

    sink.BeginTable(n);

    const std::string_view macroName = TrimBlanks(params.MacroName);
    std::string line;
    for (std::int64_t i = 1; i <= n; ++i) {
        const Extended u = Div(-Mul(static_cast<Extended>(i), sliceTime), t);
        const Extended v = Mul(Sub(1, Exp(u)), x);
        const std::int32_t base = Low32(TruncInt64(v));
        const std::int32_t speed = WrappingMul32(base, ParseIntegerText(microstepText));
        const std::int32_t steps = Low32(TruncInt64(Div(Mul(speed, rampTime), n)));
        FormatSpeedTableLine(line, macroName, speed, steps);
        sink.AddPlateau({static_cast<std::int32_t>(i), speed, steps}, line);
    }
    return true;
}

} // namespace ramp
