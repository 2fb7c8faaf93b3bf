// The curve window's texts as plain code: numbers in the ramp's separator, what an earlier ramp
// is named by, and the summary beside the plot.
#include "curve/CurveSummary.h"
#include "curve/LineBreaks.h"
#include "curve/NumberText.h"
#include "curve/RampComparison.h"
#include "formats/Inputs.h"
#include "ramp/CalculateRamp.h"

#include <QTest>

namespace {

// A Calculate as the main window keeps it.
class TRecorder final : public ramp::TRampSink {
public:
    // Parameters and separator are stored before the calculation starts, so the record names its
    // ramp even if a fault comes before the first plateau.
    TRecorder(const ramp::TRampParams& params, char32_t separator) {
        record_ = TRampRecord{params, separator, {}, {}, {}};
    }
    void BeginTable(const ramp::TRampShape& shape) override { record_.Shape = shape; }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        record_.Plateaus.push_back(plateau);
    }
    TRampRecord& Record() { return record_; }

private:
    TRampRecord record_;
};

// The worked example with some texts replaced, calculated. A change is matched by the Key of
// formats::RampTexts() and written through that entry's member pointer, so a key that matches none
// changes nothing.
TRampRecord Calculated(const std::vector<std::pair<std::string_view, std::string>>& changes = {},
                       char32_t separator = U'.') {
    ramp::TRampParams params{"50", "2", "1.8", "2500", "0.1", "10", "8", "M"};
    for (const auto& [key, text] : changes)
        for (const formats::TInput& parameter : formats::RampTexts())
            if (parameter.Key == key)
                params.*parameter.Field = text;
    TRecorder recorder(params, separator);
    try {
        ramp::CalculateRamp(params, recorder, separator);
    } catch (const ramp::ERampError& fault) {
        // The fault joins what was recorded before it, giving a partial record. With "8.0"
        // microsteps that is a shape of 10 plateaus and no plateau at all.
        recorder.Record().Fault = fault;
    }
    return recorder.Record();
}

// A text as it reads: the joiners and no-break spaces that keep words and figures whole are
// layout, not content.
QString Read(const QString& text) {
    return WithoutWordJoiners(text).replace(QChar(0x00A0), u' ');
}

} // namespace

// Qt Test keeps its data columns as QVariant, which needs these types declared.
Q_DECLARE_METATYPE(TRampRecord)
Q_DECLARE_METATYPE(std::optional<TRampRecord>)
Q_DECLARE_METATYPE(std::optional<formats::TTimer>)

class CurveTextsTest : public QObject {
    Q_OBJECT

private slots:
    // The rows pin three ways of writing a number. Quantity keeps five significant digits with
    // their zeros (0.05 gives 0.050000), Exact goes up to twelve and drops trailing zeros, and
    // Fixed rounds to the given decimals, so 0.0154 becomes 0,0 at one.
    void numbersTakeTheRampsSeparator_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("exact");
        QTest::addColumn<QString>("fixed1");
        QTest::newRow("point") << "." << 3183.0988618379065 << "3183.1"
                               << "3183.09886184"
                               << "3183.1";
        QTest::newRow("comma") << "," << 0.015389708905623675 << "0,015390"
                               << "0,0153897089056"
                               << "0,0";
        QTest::newRow("arabic") << "٫" << 0.05 << "0٫050000"
                                << "0٫05"
                                << "0٫1";
        QTest::newRow("whole") << "." << 2500.0 << "2500.0"
                               << "2500"
                               << "2500.0";
    }
    void numbersTakeTheRampsSeparator() {
        QFETCH(QString, separator);
        QFETCH(double, value);
        // The separator is taken as a whole code point, as the constructor wants, and not as a
        // UTF-16 unit.
        const TNumberText number(separator.toUcs4().front());
        QTEST(number.Quantity(value), "quantity");
        QTEST(number.Exact(value), "exact");
        QTEST(number.Fixed(value, 1), "fixed1");
    }

    // The label gives the earlier ramp's values, and just those that differ from the worked
    // example. Values are compared and not texts: "0.10" equals "0.1" and "$A" is hexadecimal for
    // 10, so that row expects an empty label, the changed macro name notwithstanding.
    void earlierRampsAreNamedByWhatDiffers_data() {
        QTest::addColumn<TRampRecord>("earlier");
        QTest::addColumn<QString>("label");
        QTest::newRow("time constant and plateaus")
            << Calculated({{"time-constant", "0.05"}, {"plateaus", "20"}}) << "T = 0.05 s, N = 20";
        QTest::newRow("the same ramp in other texts")
            << Calculated({{"time-constant", "0.10"}, {"plateaus", "$A"}, {"macro", "X"}}) << "";
        QTest::newRow("units follow the value")
            << Calculated({{"holding", "60"}, {"step-angle", "0.9"}, {"frequency", "2000"}})
            << "H = 60 mNm, θ = 0.9°, F = 2000 Hz";
        QTest::newRow("microsteps") << Calculated({{"microsteps", "16"}}) << "M = 16";
    }
    void earlierRampsAreNamedByWhatDiffers() {
        QFETCH(TRampRecord, earlier);
        QTEST(DifferenceLabel(earlier, Calculated()), "label");
    }

    // With a 1 MHz timer, plateau 1 at 3632 microsteps per second takes 1e6 / 3632, about 275
    // ticks, and the last at 20000 takes 50. With 1000 plateaus a slice lasts about 0.000154 s:
    // plateau 191 at 6480 microsteps per second makes 0.997 of a step, truncated to 0, while
    // plateau 192 at 6512 makes 1.002.
    void summarySaysWhatTheRampIs_data() {
        QTest::addColumn<std::optional<TRampRecord>>("ramp");
        QTest::addColumn<std::optional<formats::TTimer>>("timer");
        QTest::addColumn<QString>("warnings");
        QTest::addColumn<QStringList>("lines"); // lines the body holds
        QTest::newRow("none") << std::optional<TRampRecord>() << std::optional<formats::TTimer>()
                              << "" << QStringList{"还没有加速曲线。"};
        QTest::newRow("worked example")
            << std::optional(Calculated()) << std::optional<formats::TTimer>() << ""
            << QStringList{"极限频率 X = 3183.1 Hz", "台阶数 N = 10", "细分数 M = 8",
                           "总微步数 Σ = 2063", "末台阶速度 = 20000 微步/秒"};
        QTest::newRow("with a timer")
            << std::optional(Calculated()) << std::optional(formats::TTimer{1e6, "1e6", 1}) << ""
            << QStringList{"首台阶计数值 = 275", "末台阶计数值 = 50"};
        QTest::newRow("cut short by a fault")
            << std::optional(Calculated({{"microsteps", "8.0"}}))
            << std::optional<formats::TTimer>()
            << "错误：计算中途出错，只得到 0 个台阶（应有 10 个）。\n'8.0' is not a valid integer "
               "value."
            << QStringList{"细分数 M = —", "末台阶速度 = — 微步/秒"};
        QTest::newRow("warned of")
            << std::optional(Calculated({{"plateaus", "1000"}})) << std::optional<formats::TTimer>()
            << "警告：有 191 个台阶的步数为 0；第一个是台阶 1。" << QStringList{"台阶数 N = 1000"};
    }
    void summarySaysWhatTheRampIs() {
        QFETCH(std::optional<TRampRecord>, ramp);
        QFETCH(std::optional<formats::TTimer>, timer);
        QFETCH(QStringList, lines);
        const TCurveSummary summary = CurveSummary(ramp, {}, timer);
        QTEST(Read(summary.Warnings), "warnings");
        // Split so that a whole line has to match: a search in the full text would find "N = 10"
        // inside "N = 1000".
        const QStringList body = Read(summary.Body).split(u'\n');
        for (const QString& line : lines)
            QVERIFY2(body.contains(line), qPrintable(line + " in\n" + body.join(u'\n')));
    }
};

// No application object is created, so the texts tested here have to be built without one.
QTEST_APPLESS_MAIN(CurveTextsTest)
#include "CurveTextsTest.moc"
