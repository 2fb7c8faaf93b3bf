// Computes the firmware example's ramp on the host and prints its speed-table lines, or the
// message of the fault that stopped it. Reals are read with a decimal point, the default.
#include <iostream>
#include <ramp/CalculateRamp.h>

namespace {

class PrintingSink : public ramp::TRampSink {
public:
    void BeginTable(const ramp::TRampShape&) override {}
    void AddPlateau(const ramp::TPlateau&, std::string_view line) override {
        std::cout << line << '\n';
    }
};

} // namespace

int main() {
    ramp::TRampParams params;
    params.HoldingTorque = "50";
    params.DetentTorque = "2";
    params.StepAngle = "1.8";
    params.RunningFrequency = "2500";
    params.TimeConstant = "0.1";
    params.PlateauCount = "10";
    params.MicrostepCount = "8";
    params.MacroName = "MOTOR_SPEED";

    PrintingSink sink;
    try {
        if (!ramp::CalculateRamp(params, sink)) {
            std::cerr << "ramp-host: a parameter is blank\n";
            return 2;
        }
    } catch (const ramp::ERampError& error) {
        std::cerr << "ramp-host: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
