// One Calculate that fills the text panel nearly to its capacity, from the button press to
// the last row written, on the offscreen platform.
#include "Appearance.h"
#include "Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

void CalculateFillingThePanel(benchmark::State& state) {
    TForm1 form;
    form.ShowCentred();
    const std::pair<const char*, const char*> entries[] = {
        {"edt1", "50"},  {"edt5", "2"},    {"edt6", "1.8"}, {"edt4", "2500"},
        {"edt2", "0.1"}, {"edt3", "1700"}, {"edt7", "8"},
    };
    for (const auto& [name, text] : entries)
        form.findChild<QLineEdit*>(name)->setText(text);
    auto* calculate = form.findChild<QPushButton*>("btn1");
    auto* panel = form.findChild<QPlainTextEdit*>("redt1");
    for (auto _ : state) {
        calculate->click();
        state.PauseTiming();
        QCoreApplication::processEvents(); // draw, outside the measurement
        state.ResumeTiming();
    }
    state.counters["panel_characters"] =
        static_cast<double>(panel->document()->characterCount() - 1);
}
BENCHMARK(CalculateFillingThePanel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpAppearance(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
