// Calculate from the button press to the last row written, on the offscreen platform, beside
// the floor it cannot go below: putting the same speed-table text into a bare panel of the
// same configuration in one insertion.
#include "app/Appearance.h"
#include "main/Unit1.h"
#include "ramp/CalculateRamp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// Shared by every ramp here, since its length goes into each line and so decides how many lines
// the panel can take.
constexpr const char* kDefaultMacro = "QZM7315_MOTOR_SPEED";

ramp::TRampParams Params(int plateaus) {
    return {.HoldingTorque = "50",
            .DetentTorque = "2",
            .StepAngle = "1.8",
            .RunningFrequency = "2500",
            .TimeConstant = "0.1",
            .PlateauCount = std::to_string(plateaus),
            .MicrostepCount = "8",
            .MacroName = kDefaultMacro};
}

// Characters a ramp's lines take in the panel, line breaks included.
qsizetype PanelCharacters(int plateaus) {
    // CalculateRamp hands each finished line to this sink, which keeps only the running total and
    // no text. The line "{(0), 0x00}," adds 12 characters and 1 for its break, 13 in all.
    struct Counter final : ramp::TRampSink {
        qsizetype characters = 0;
        void BeginTable(const ramp::TRampShape&) override {}
        void AddPlateau(const ramp::TPlateau&, std::string_view line) override {
            // Converted to QString first, so that a macro name outside ASCII would count in UTF-16
            // units, as Qt's text classes count, and not in UTF-8 bytes.
            characters +=
                QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).size() + 1;
        }
    } counter;
    ramp::CalculateRamp(Params(plateaus), counter);
    return counter.characters;
}

// The largest plateau count whose lines all fit the panel.
int ExactFill() {
    // Steps up from 1 and stops at the first count whose text exceeds the capacity. A count of 1
    // is returned without being tested itself. Each step recomputes a whole ramp, so the cost
    // grows with the square of the result; main calls this once, before the benchmarks run.
    int plateaus = 1;
    while (PanelCharacters(plateaus + 1) <= TForm1::kPanelCapacity)
        ++plateaus;
    return plateaus;
}

// A shown form with its entries filled in, ready for a click. The two pointers refer to children
// of `form`, so they are valid only as long as this object lives.
struct Window {
    TForm1 form;
    QPushButton* calculate;
    QPlainTextEdit* panel;

    explicit Window(int plateaus) {
        form.ShowCentred();
        // Kept in a named local because `entries` holds pointers to its strings; they must outlive
        // the loop below.
        const auto params = Params(plateaus);
        const std::pair<const char*, const std::string*> entries[] = {
            {"edt1", &params.HoldingTorque},  {"edt5", &params.DetentTorque},
            {"edt6", &params.StepAngle},      {"edt4", &params.RunningFrequency},
            {"edt2", &params.TimeConstant},   {"edt3", &params.PlateauCount},
            {"edt7", &params.MicrostepCount}, {"edt8", &params.MacroName},
        };
        // The lookup goes by object name, so these names have to match those the form gives its
        // widgets: findChild returns null for an unknown name, and the setText here would
        // dereference it.
        for (const auto& [name, text] : entries)
            form.findChild<QLineEdit*>(name)->setText(QString::fromStdString(*text));
        calculate = form.findChild<QPushButton*>("btn1");
        panel = form.findChild<QPlainTextEdit*>("redt1");
    }
};

// Closes each message box as it shows.
class BoxCloser {
public:
    BoxCloser() {
        watcher_.setInterval(0);
        // With a zero interval the timer fires whenever an event loop has nothing else to do,
        // including the nested loop a modal box runs while the click that opened it is still
        // waiting to return. Capturing `this` holds because the QTimer member makes the class
        // uncopyable and ends the connection with the object.
        QObject::connect(&watcher_, &QTimer::timeout, [this] {
            // Most ticks find no modal widget, and the cast gives null for that as well as for a
            // modal widget that is not a message box.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
                ++boxes;
            }
        });
        watcher_.start();
    }
    int boxes = 0;

private:
    QTimer watcher_;
};

// One window serves all iterations, so from the second one on the click meets the text of the run
// before, and dealing with that text is part of the time.
void Calculate(benchmark::State& state, int plateaus) {
    Window window(plateaus);
    BoxCloser closer;
    for (auto _ : state) {
        window.calculate->click();
        state.PauseTiming();
        QCoreApplication::processEvents(); // draw, outside the measurement
        state.ResumeTiming();
    }
    state.counters["plateaus"] = plateaus;
    // The line break after the last line opens one more, empty block: 1700 lines make 1701 blocks.
    state.counters["lines"] = static_cast<double>(window.panel->document()->blockCount() - 1);
    // Averaged over the iterations: 0 when no run showed a box, 1 when each showed one.
    state.counters["boxes_per_run"] =
        static_cast<double>(closer.boxes) / static_cast<double>(state.iterations());
}

// A bare panel of the window's panel's size, font, wrapping and scroll bars, shown.
void ConfigureLike(QPlainTextEdit& panel, const QPlainTextEdit& model) {
    // Size, font and wrapping determine the layout work, so a difference in one of them would make
    // the floor incomparable with the window.
    panel.resize(model.size());
    panel.setFont(model.font());
    panel.setLineWrapMode(model.lineWrapMode());
    panel.setHorizontalScrollBarPolicy(model.horizontalScrollBarPolicy());
    panel.setVerticalScrollBarPolicy(model.verticalScrollBarPolicy());
    panel.show();
}

void InsertIntoBarePanel(benchmark::State& state, int plateaus) {
    // The text comes from a real run of the window, so the bare panel receives exactly what the
    // window wrote.
    Window source(plateaus);
    {
        // Needed for the counts that overflow the panel and bring up a box. The scope ends before
        // the timed loop, so the closer's timer does not tick there.
        BoxCloser closer;
        source.calculate->click();
    }
    const QString text = source.panel->toPlainText();

    QPlainTextEdit panel;
    ConfigureLike(panel, *source.panel);
    for (auto _ : state) {
        // setPlainText replaces the old contents, so no clear is needed between iterations;
        // dropping the previous text is timed with the insertion.
        panel.setPlainText(text);
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["plateaus"] = plateaus;
    state.counters["lines"] = static_cast<double>(panel.document()->blockCount() - 1);
}

// The panel taking the same lines one by one, each laid out on its own.
void AppendEachLineToBarePanel(benchmark::State& state, int plateaus) {
    Window source(plateaus);
    // No BoxCloser here, so the count must be one that fits the panel, as ExactFill's does; a
    // modal box would wait for a click that never comes.
    source.calculate->click();
    // Without SkipEmptyParts the final line break would yield an empty last piece, and the loop
    // would write a blank line for it.
    const QStringList lines = source.panel->toPlainText().split(u'\n', Qt::SkipEmptyParts);

    QPlainTextEdit panel;
    ConfigureLike(panel, *source.panel);
    for (auto _ : state) {
        // Emptying the panel is inside the measurement, as the replacement is in
        // InsertIntoBarePanel.
        panel.clear();
        QTextCursor end(panel.document());
        for (const QString& line : lines) {
            end.movePosition(QTextCursor::End);
            end.insertText(line + u'\n');
        }
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["plateaus"] = plateaus;
    state.counters["lines"] = static_cast<double>(panel.document()->blockCount() - 1);
}

} // namespace

int main(int argc, char* argv[]) {
    // Has to come before the QApplication, whose constructor chooses the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    SetUpAppearance(application);
    benchmark::Initialize(&argc, argv);

    const int exact = ExactFill();
    for (const int plateaus : {1700, exact}) {
        const std::string size = std::to_string(plateaus);
        benchmark::RegisterBenchmark(("Calculate/" + size).c_str(), Calculate, plateaus)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("InsertIntoBarePanel/" + size).c_str(), InsertIntoBarePanel,
                                     plateaus)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark(("AppendEachLineToBarePanel/" + std::to_string(exact)).c_str(),
                                 AppendEachLineToBarePanel, exact)
        ->Unit(benchmark::kMillisecond);
    // Stopped by the full panel, with the box shown and closed.
    benchmark::RegisterBenchmark("CalculateOverflowingThePanel/5000", Calculate, 5000)
        ->Unit(benchmark::kMillisecond);
    // The source window stops at its full panel, so the text inserted is the part that fitted:
    // "lines" gives its real length while "plateaus" still says 5000.
    benchmark::RegisterBenchmark("InsertIntoBarePanel/5000", InsertIntoBarePanel, 5000)
        ->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
