// The plot as the curve window and its exports draw it, on the offscreen platform: a ramp alone
// beside the same ramp in front of four earlier ones, for the worked example's size and for the
// longest ramp the window keeps. What comparing ramps adds to every redraw.
#include "app/Appearance.h"
#include "application/Calculation.h"
#include "curve/CurvePlot.h"

#include <QApplication>
#include <QImage>
#include <QtPlugin>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Only a complete ramp is kept, and its lines fit the text panel's 65,536 characters; the
// shortest line, "{(0), 0x00}," with its line break, takes 13.
constexpr int kLongestKept = 65536 / 13;
constexpr QSize kPlotSize{960, 540};

TRampRecord Ramp(const char* timeConstant, int plateaus) {
    application::TRequest request;
    request.Params = {.HoldingTorque = "50",
                      .DetentTorque = "2",
                      .StepAngle = "1.8",
                      .RunningFrequency = "2500",
                      .TimeConstant = timeConstant,
                      .PlateauCount = std::to_string(plateaus),
                      .MicrostepCount = "8",
                      .MacroName = ""};
    return application::Calculate(request).Ramp.value();
}

void Picture(benchmark::State& state, int plateaus, bool withEarlier) {
    const TRampRecord current = Ramp("0.1", plateaus);
    TEarlierRamps earlier;
    if (withEarlier)
        // Quicker ramps: the axes stay those of the ramp alone.
        for (const char* timeConstant : {"0.02", "0.04", "0.06", "0.08"})
            earlier.push_back({std::make_shared<const TRampRecord>(Ramp(timeConstant, plateaus)),
                               "T = " + std::string(timeConstant) + " s"});
    const ICurvePlot& plot = *CurvePlot();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            plot.Picture(current, earlier, kPlotSize, application::TLanguage::Chinese));
    state.counters["plateaus"] = plateaus;
    state.counters["earlier"] = static_cast<double>(earlier.size());
}

} // namespace

Q_IMPORT_PLUGIN(TCurvePlotModule)

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpAppearance(application);
    benchmark::Initialize(&argc, argv);
    for (const int plateaus : {10, kLongestKept}) {
        const std::string size = std::to_string(plateaus);
        benchmark::RegisterBenchmark(("Picture/" + size + "/alone").c_str(), Picture, plateaus,
                                     false)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Picture/" + size + "/fourEarlier").c_str(), Picture,
                                     plateaus, true)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
