// The curve window's summary: its figures, warnings, hints, timer ticks and comparison, and
// how it wraps.
#include "CurveWindowFixture.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

// Drives the main form and the curve window through the fixture and checks the text of the summary
// the window shows. A test usually enters values with Calculate, whose result is the list of
// message boxes that came up, opens the window before or after that, and then splits Summary into
// lines to look for exact sentences. The window keeps the last ramp, the one before it and the
// last stop, so the order of Calculate and OpenCurve calls decides what a comparison or hint can
// show. Several tests run the command line on the same entries and expect it to agree. Functions
// ending in _data supply the rows that Qt Test feeds to the test of the same name.
class CurveWindowSummaryTest : public TCurveWindowFixture {
    Q_OBJECT

private slots:
    // The default entries give X = 50·2/(1.8·π/180) = 3183.1 Hz, and the other figures follow from
    // each other: 0.15390 s over 10 plateaus is 0.015390 s each, 2063 microsteps at M = 8 are
    // 257.875 full steps, and at 1.8° a step, 200 to a turn, those are 1.289375 revolutions. The
    // target is 8 · 2500 = 20000.
    void workedExampleSummary() {
        // An empty list means that no message box came up, so the ramp was computed without a
        // stop.
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        QCOMPARE(form->LastRamp()->Shape.LimitFrequency, 3183.0988618379065);
        QCOMPARE(form->LastRamp()->Shape.RampTime, 0.15389708905623675);
        const QString summary = Summary();
        // Whole lines are compared, not substrings, so a changed unit, rounding or extra character
        // fails the test, and the failing line is printed.
        for (const char* line : {
                 "极限频率 X = 3183.1 Hz",
                 "加速时间 Ta = 0.15390 s",
                 "台阶时长 Δt = 0.015390 s",
                 "台阶数 N = 10",
                 "细分数 M = 8",
                 "总微步数 Σ = 2063",
                 "折合整步 = 257.875",
                 "折合转数 = 1.289375 转",
                 "末台阶速度 = 20000 微步/秒",
                 "目标速度 M·F = 20000 微步/秒",
             })
            QVERIFY2(summary.split('\n').contains(QString(line)), line);
        QVERIFY(!summary.contains("警告") && !summary.contains("错误"));
        // The text must stay selectable by mouse and keyboard so that it can be copied, yet never
        // be typed into.
        const auto flags = Child<QPlainTextEdit>(Curve(), "mmo1")->textInteractionFlags();
        QVERIFY(flags.testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
        QVERIFY(!flags.testFlag(Qt::TextEditable));
    }

    // Each row produces a figure that has no finite value, and the summary must say 无定义 in its
    // place and not print inf or nan.
    void figuresWithoutAMeaningSaySo_data() {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<QStringList>("lines");
        Entries none;
        // A plateau count of -4 computes without a message box but yields no plateaus, so Ta/N has
        // no meaning as a duration while the step total is a plain 0.
        none.plateaus = "-4";
        QTest::newRow("no plateaus, no slices")
            << none << QStringList{"台阶时长 Δt = 无定义 s", "折合整步 = 0"};
        // Holding and detent multiply to 1.745e314, beyond a double, yet divided by the step angle
        // in radians (about 1.745e305) they give X of about 1e9, so F = 5e8 is a valid frequency.
        // The total of 2487595231 steps times 1e307° over 360 is about 6.9e313 revolutions, past
        // the largest double of about 1.8e308.
        Entries huge;
        huge.holding = "1e157";
        huge.detent = "1.745e157";
        huge.stepAngle = "1e307";
        huge.frequency = "5e8";
        huge.timeConstant = "10";
        huge.plateaus = "3";
        huge.microsteps = "1";
        QTest::newRow("revolutions beyond a double")
            << huge << QStringList{"折合整步 = 2487595231", "折合转数 = 无定义 转"};
        // Copying the row without plateaus keeps N = -4, so no plateau speed is computed from
        // these extreme entries. The step angle is one radian, which makes X = 1e308; F = 9e307
        // lies below it, but M·F = 8 · 9e307 = 7.2e308 overflows.
        Entries beyond = none;
        beyond.holding = "1e308";
        beyond.detent = "1";
        beyond.stepAngle = "57.29577951308232";
        beyond.frequency = "9e307";
        beyond.timeConstant = "1";
        QTest::newRow("M·F beyond a double")
            << beyond << QStringList{"目标速度 M·F = 无定义 微步/秒"};
    }
    void figuresWithoutAMeaningSaySo() {
        QFETCH(Entries, entries);
        QFETCH(QStringList, lines);
        QVERIFY(Calculate(entries).empty());
        OpenCurve();
        const QStringList summary = Summary().split('\n');
        for (const QString& line : lines)
            QVERIFY2(summary.contains(line), qPrintable(Summary()));
        // This covers the whole text, not just the lines of the row, so a non-finite number
        // anywhere in the summary fails.
        QVERIFY2(!Summary().contains("inf") && !Summary().contains("nan"), qPrintable(Summary()));
    }

    // Each row lists the complete set of warnings its entries cause, since the test also compares
    // the count. A null clock leaves the timer unset, and then no warning about ticks is expected.
    void summaryWarnsInWords_data() {
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("microsteps");
        QTest::addColumn<QString>("plateaus");
        QTest::addColumn<QString>("clock"); // of the curve window's timer
        QTest::addColumn<QStringList>("warnings");
        // 19192 is 8 · 2399: the last plateau comes out one whole hertz under 2400 before it is
        // multiplied by M, so the shortfall is M microsteps a second.
        QTest::newRow("last plateau below M·F")
            << "2400"
            << "8"
            << "10" << QString()
            << QStringList{"警告：末台阶速度 19192 微步/秒 低于目标速度 M·F = 19200 微步/秒。"};
        // For a negative target the wording is 未达到 and not 低于, because -19192 is numerically above
        // -19200 although its magnitude falls short.
        QTest::newRow("last plateau short of a negative M·F")
            << "-2400"
            << "8"
            << "10" << QString()
            << QStringList{"警告：有 10 个台阶的速度、步数或定时器计数值为负；第一个是台阶 1。",
                           "警告：末台阶速度 -19192 微步/秒 未达到目标速度 M·F = -19200 微步/秒。"};
        // The same one hertz shortfall costs 32 microsteps a second here: 32 · 2999 = 95968.
        QTest::newRow("below M·F at 32 microsteps")
            << "3000"
            << "32"
            << "10" << QString()
            << QStringList{"警告：末台阶速度 95968 微步/秒 低于目标速度 M·F = 96000 微步/秒。"};
        // The third plateau's 2500 · 1000000 = 2500000000 exceeds 2147483647, and keeping the low
        // 32 bits gives 2500000000 - 4294967296 = -1794967296. The second, at about 2.04e9, still
        // fits, so exactly one plateau is counted. The wrapped speed then also falls below the
        // target, which makes a second warning.
        QTest::newRow("speed wrapped at 32 bits")
            << "2500"
            << "1000000"
            << "3" << QString()
            << QStringList{"警告：有 1 个台阶的速度或步数超出 32 位整数范围，只保留了低 32 "
                           "位，数值已回绕；第一个是台阶 3。",
                           "警告：末台阶速度 -1794967296 微步/秒 低于目标速度 M·F = 2500000000 "
                           "微步/秒。"};
        // With 1000 plateaus each lasts about 0.0001539 s. At plateau 191 the speed is about 6485
        // microsteps a second, which makes 0.998 of a step and is cut to 0; plateau 192 is the
        // first to reach a whole step.
        QTest::newRow("plateaus of 0 steps")
            << "2500"
            << "8"
            << "1000" << QString()
            << QStringList{"警告：有 191 个台阶的步数为 0；第一个是台阶 1。"};
        // Even the fastest plateau needs 1e30 / 20000 = 5e25 ticks, far above the 64-bit limit of
        // about 9.2e18, so all 10 are counted.
        QTest::newRow("ticks beyond 64 bits")
            << "2500"
            << "8"
            << "10"
            << "1e30"
            << QStringList{"警告：有 10 个台阶没有定时器计数值（速度为 0，或计数值超出 64 "
                           "位）；第一个是台阶 1。"};
        // Without plateaus there is no last speed to compare, so the missing plateaus are the only
        // warning and no shortfall is reported beside it.
        QTest::newRow("no plateaus")
            << "2500"
            << "8"
            << "-4" << QString() << QStringList{"警告：台阶数 -4 得不到任何台阶。"};
        // The slowest of the three plateaus runs at about 10220 microsteps a second, so a 1000 Hz
        // clock gives 0.098 ticks for it, and less for the others; each rounds to 0.
        QTest::newRow("ticks of 0") << "2500"
                                    << "8"
                                    << "3"
                                    << "1000"
                                    << QStringList{"警告：有 3 个台阶的定时器计数值为 0（定时器对"
                                                   "这些速度太慢）；第一个是台阶 1。"};
        // Negative speeds and negative ticks share one warning, so a plateau with both is counted
        // once.
        QTest::newRow("negative speeds and ticks")
            << "-2500"
            << "8"
            << "2"
            << "1e6"
            << QStringList{"警告：有 2 个台阶的速度、步数或定时器计数值为负；第一个是台阶 1。"};
    }
    void summaryWarnsInWords() {
        QFETCH(QString, frequency);
        QFETCH(QString, microsteps);
        QFETCH(QString, plateaus);
        QFETCH(QString, clock);
        QFETCH(QStringList, warnings);
        Entries e;
        e.frequency = frequency;
        e.microsteps = microsteps;
        e.plateaus = plateaus;
        QVERIFY(Calculate(e).empty());
        // The clock is entered after the ramp is computed; the summary must pick it up without
        // another Calculate.
        Child<QLineEdit>(OpenCurve(), "edtClock")->setText(clock);
        const QStringList lines = Summary().split('\n');
        for (const QString& warning : warnings)
            QVERIFY2(lines.contains(warning), qPrintable(Summary()));
        // The exact lines above prove that the expected warnings are there; this count proves that
        // there are no others.
        QCOMPARE(lines.filter("警告").size(), warnings.size());
        // The command line warns of the same ramp as often.
        const QStringList timer =
            clock.isEmpty() ? QStringList{} : QStringList{"--timer-clock=" + clock};
        QCOMPARE(RunCommandLine(e, "lines", timer).warnings.size(), warnings.size());
    }

    void faultMidRampShowsTheDeliveredPlateaus() {
        OpenCurve();
        Entries late; // the steps of plateau 2 exceed 64 bits
        late.timeConstant = "1e16";
        // Δt is about 1.539e15 s. Plateau 1 at about 3632 microsteps a second takes 5.6e18 steps
        // and fits in 64 bits; plateau 2 at about 6750 would take 1.04e19 and does not, so one
        // plateau is delivered before the fault.
        const auto boxes = Calculate(late);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("Invalid floating point operation."));
        // The series holds two points for each plateau, its start and its end at the same speed,
        // so one delivered plateau means two points.
        const QList<QPointF> steps = Series(kPlateauSeriesName)->points();
        QCOMPARE(steps.size(), 2);
        QCOMPARE(steps[0].y(), Grid().Cell(1, 1).toDouble());
        const QStringList lines = Summary().split('\n');
        QVERIFY2(lines.contains("错误：计算中途出错，只得到 1 个台阶（应有 10 个）。"),
                 qPrintable(Summary()));
        QVERIFY(lines.contains("Invalid floating point operation."));
        // The total is what remains of about 5.6e18 steps in 32 bits, hence the negative number; a
        // faulted ramp still shows the sum of what it delivered.
        QVERIFY(lines.contains("总微步数 Σ = -2114874499"));
    }

    // A ramp can also be stopped by the output panel while it is being written. Table, plot and
    // summary must then agree on the same number of plateaus.
    void panelStopShowsWhatTheTableShows() {
        OpenCurve();
        Entries many;
        many.plateaus = "5000";
        const auto boxes = Calculate(many);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, QString("RichEdit line insertion error."));
        // Row 0 is skipped as the heading, and the count runs to the first empty cell of column 0.
        // It is measured, not fixed, so the test only requires it to lie between 1000 and 5000.
        int written = 0;
        while (!Grid().Cell(0, written + 1).isEmpty())
            ++written;
        QVERIFY(written > 1000 && written < 5000);
        QCOMPARE(Series(kPlateauSeriesName)->count(), 2 * written);
        QCOMPARE(Series(kPlateauSeriesName)->points().last().y(),
                 Grid().Cell(1, written).toDouble());
        QVERIFY(Summary().split('\n').contains(
            QString("错误：计算中途出错，只得到 %1 个台阶（应有 5000 个）。").arg(written)));
        QVERIFY(Summary().split('\n').contains("RichEdit line insertion error."));
    }

    // The hint belongs to a frequency at or above X. A text that is no number stops the
    // calculation earlier, so that row expects the message box without the hint.
    void hintNamesTheLimitBesideTheLastRamp_data() {
        QTest::addColumn<bool>("openFirst"); // the curve window, before the fault
        QTest::addColumn<QString>("timeConstant");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("hint");
        QTest::newRow("F above X, window open") << true << "0.1"
                                                << "Invalid floating point operation." << true;
        QTest::newRow("F above X, window opened after")
            << false << "0.1"
            << "Invalid floating point operation." << true;
        QTest::newRow("an entry that is no number")
            << true << "x"
            << "'x' is not a valid floating point value." << false;
    }
    void hintNamesTheLimitBesideTheLastRamp() {
        QFETCH(bool, openFirst);
        QFETCH(QString, timeConstant);
        QFETCH(QString, box);
        QFETCH(bool, hint);
        const QString hintLine = "提示：运行频率必须低于极限频率 X = 3183.1 Hz（X = D·H/θ）";
        QVERIFY(Calculate({}).empty());
        if (openFirst)
            OpenCurve();
        Entries fast;
        // 4000 Hz lies above X = 3183.1 Hz, so no ramp can reach it. X does not depend on the time
        // constant, so the hint quotes the same limit as the ramp before.
        fast.frequency = "4000";
        fast.timeConstant = timeConstant;
        const auto boxes = Calculate(fast);
        QCOMPARE(boxes.size(), 1u);
        QCOMPARE(boxes[0].text, box);
        // Opening the window only now checks that the stop is remembered and not merely passed to
        // a window that happens to be open.
        if (!openFirst)
            OpenCurve();
        const QStringList lines = Summary().split('\n');
        // Comparing with the flag tests both directions: the line must be there when the row
        // expects it and absent when it does not.
        QCOMPARE(lines.contains(hintLine), hint);
        // The ramp before the fault is still shown, without a fault of its own.
        QCOMPARE(Series(kPlateauSeriesName)->count(), 20);
        QVERIFY(lines.contains("末台阶速度 = 20000 微步/秒"));
        QVERIFY(!Summary().contains("错误"));
        // The command line hints alike.
        QProcess program;
        // The process gets the same entries as options. The decimal separator is fixed so that the
        // machine's locale cannot change how they are read.
        program.start(TARVIK_RAMP,
                      {"--holding=50", "--detent=2", "--step-angle=1.8", "--frequency=4000",
                       "--time-constant=" + timeConstant, "--plateaus=10", "--microsteps=8",
                       "--macro=M", "--decimal-separator=."});
        QVERIFY(program.waitForFinished(-1));
        // The leading newline means the hint must start a line of its own after an earlier one,
        // not merely occur within the error text.
        QCOMPARE(program.readAllStandardError().contains("\nhint: "), hint);

        // The next Calculate, stopped or not, replaces the hint.
        Entries blank;
        blank.detent = "";
        // An empty detent stops the calculation with a different message, and that stop must clear
        // the hint of the one before.
        QCOMPARE(Calculate(blank).size(), 1u);
        QVERIFY(!Summary().contains("提示"));
        QVERIFY(Calculate(fast).size() == 1u);
        QCOMPARE(Summary().contains("提示"), hint);
        QVERIFY(Calculate({}).empty());
        QVERIFY(!Summary().contains("提示"));
    }

    void hintUsesTheRampsSeparator() {
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        // The outcome is built by hand and passed straight to the window, so the separator can
        // differ from the one the form uses. The comma must reach the limit inside the hint:
        // 3183,1 and not 3183.1.
        application::TOutcome stopped;
        stopped.Kind = application::TOutcome::TKind::Fault;
        stopped.Hint = application::TFaultHint{application::TFaultHint::TKind::FrequencyAtLimit,
                                               "frequency", 3183.0988618379065};
        curve->ShowStopped(stopped, U',');
        QVERIFY2(Summary().contains("X = 3183,1 Hz"), qPrintable(Summary()));
    }

    void timerTicksInTheSummary_data() {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("prescaler");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The first plateau runs at 8 · 454 = 3632 microsteps a second and the last at 20000, so 1
        // MHz gives 275.3 and 50 ticks.
        QTest::newRow("1 MHz") << "1e6" << 1 << "275"
                               << "50";
        // The prescaler divides the clock first: 2 MHz / 3632 = 550.7, which shows as 551, so
        // ticks are rounded and not cut. The blanks around the number must be accepted.
        QTest::newRow("16 MHz / 8") << " 16000000 " << 8 << "551"
                                    << "100";
    }
    void timerTicksInTheSummary() {
        QFETCH(QString, clock);
        QFETCH(int, prescaler);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        // Without a clock the prescaler alone must not bring up any tick lines, so the starting
        // state is checked before anything is entered.
        QVERIFY(Child<QLineEdit>(curve, "edtClock")->text().isEmpty());
        QCOMPARE(Child<QSpinBox>(curve, "edtPrescaler")->value(), 1);
        QVERIFY(!Summary().contains("计数值"));
        Child<QLineEdit>(curve, "edtClock")->setText(clock);
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(prescaler);
        QVERIFY(!Child(curve, "lblClockNote")->isVisible());
        const QStringList lines = Summary().split('\n');
        QVERIFY2(lines.contains("首台阶计数值 = " + first), qPrintable(Summary()));
        QVERIFY(lines.contains("末台阶计数值 = " + last));
        // The ticks follow the next ramp.
        Entries twenty;
        twenty.plateaus = "20";
        QVERIFY(Calculate(twenty).empty());
        // With 20 plateaus the last still runs at the target speed and keeps its ticks, while the
        // first is shorter and slower, so its count must change.
        QVERIFY(Summary().split('\n').contains("末台阶计数值 = " + last));
        QVERIFY(!Summary().split('\n').contains("首台阶计数值 = " + first));
        Child<QLineEdit>(curve, "edtClock")->clear();
        QVERIFY(!Summary().contains("计数值"));
    }

    // At any width the summary's lines break between words and figures, never inside one:
    // not inside a word, a figure with its unit, or a bracket with its figure.
    void summaryWrapsBetweenWordsAndFigures() {
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        QVERIFY(Calculate(quick).empty());
        Child<QLineEdit>(curve, "edtClock")->setText("16e6");
        Child<QSpinBox>(curve, "edtPrescaler")->setValue(16);
        // Samples of what must not be split: a bracket with its figure, a word with its number, a
        // figure with its unit, and plain Chinese words, between whose characters a text layout
        // may normally break.
        const QStringList whole = {"（−50.0 %）", "预分频 16", "16000000 Hz", "20000 微步/秒",
                                   "0.076949 s",  "加速时间",  "定时器时钟",  "首台阶计数值"};
        auto* summary = Child<QPlainTextEdit>(curve, "mmo1");
        const QFontMetricsF metrics(summary->font());
        int checked = 0;
        for (int width = 320; width <= 900; width += 37) {
            curve->resize(width, curve->height());
            // The resize takes effect through events, so these must run before the line layout and
            // the viewport width are read.
            QCoreApplication::processEvents();
            // The lines as laid out, a bar between each two of a paragraph.
            QString laidOut;
            for (QTextBlock block = summary->document()->begin(); block.isValid();
                 block = block.next()) {
                const QTextLayout* layout = block.layout();
                for (int i = 0; i < layout->lineCount(); ++i) {
                    QString line = block.text().mid(layout->lineAt(i).textStart(),
                                                    layout->lineAt(i).textLength());
                    // The line separators and no-break spaces that hold the wrapping are taken
                    // out, so that the laid-out text can be compared with the plain summary.
                    line.remove(QChar(0x2028)).replace(QChar(0x00A0), u' ');
                    laidOut += (i > 0 ? "|" : "") + line.trimmed();
                }
                laidOut += '\n';
            }
            const qreal room = summary->viewport()->width();
            // A break inside a sample puts a bar into it, so it is found less often in the
            // laid-out text than in the summary. Equal counts mean that every occurrence stayed
            // whole.
            for (const QString& part : whole) {
                // Wider than a line with what holds to it (a comma after it, say): it must
                // break somewhere.
                if (metrics.horizontalAdvance(part) + 2 * metrics.height() >= room)
                    continue;
                ++checked;
                QVERIFY2(
                    laidOut.count(part) == Summary().count(part),
                    qPrintable(
                        QString("%1 broken at width %2:\n%3").arg(part).arg(width).arg(laidOut)));
            }
        }
        // If every sample were skipped as too wide, the loop would pass without testing anything.
        QVERIFY(checked > 0);
        // A sample missing from the summary would compare 0 with 0 in the loop above and pass, so
        // its presence is checked on its own.
        for (const QString& part : whole)
            QVERIFY2(Summary().contains(part), qPrintable(part));
        // Copied from narrow lines, the summary holds its words as they read.
        curve->resize(320, curve->height());
        QCoreApplication::processEvents();
        summary->selectAll();
        summary->copy();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, Summary());
        QVERIFY(copied.contains("预分频 16"));
        // A screen reader reads the text shown: no character holds its words together.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(summary);
        QVERIFY(accessible != nullptr && accessible->textInterface() != nullptr);
        const QString read =
            accessible->textInterface()->text(0, accessible->textInterface()->characterCount());
        QVERIFY(read.contains("预分频"));
        // U+2060 joins and U+200B allows a break without being visible; either one inside a word
        // would reach the screen reader as part of the text.
        QVERIFY(!read.contains(QChar(0x2060)) && !read.contains(QChar(0x200B)));
    }

    // Fitted to any width and unwrapped again, a paragraph reads as it was: every space, the
    // ones after Chinese punctuation and before a bracket included, and nothing more.
    void fittedLinesUnwrapToTheParagraph() {
        // Every character counts as 1 wide, so width is a number of characters and the result does
        // not depend on a font.
        const auto length = [](const QString& text) { return qreal(text.size()); };
        for (const QString& paragraph :
             {QString("'1， 5' 不是有效的浮点数值 （台阶 3）"), QString("a  b，c ：d （e） f"),
              QString("警告：台阶 1 要求的加速度 31.048 Hz/s 超过模型")})
            for (int width = 1; width <= paragraph.size() + 1; ++width) {
                const QString wrapped = WrappedToWidth(paragraph, width, length);
                QCOMPARE(Unwrapped(wrapped), paragraph);
                // At a width equal to the paragraph's length it fits on one line and gets no
                // separator; one character less must produce at least one.
                QCOMPARE(wrapped.count(QChar(0x2028)) > 0, width < paragraph.size());
            }
    }

    // A figure keeps its unit on its line, an acceleration's too.
    void aFigureKeepsItsUnit() {
        TSummaryText summary;
        summary.SetRuns({{"加速度 a = 15000 Hz/s，峰值 2 Hz", {}}});
        // The raw text is needed because toPlainText turns no-break spaces into ordinary ones and
        // would hide what is being checked.
        const QString shown = summary.document()->toRawText();
        QVERIFY2(shown.contains(QString("15000") + QChar(0x00A0) + "Hz/s"), qPrintable(shown));
        QVERIFY(shown.contains(QString("2") + QChar(0x00A0) + "Hz"));
        QCOMPARE(summary.PlainText(), QString("加速度 a = 15000 Hz/s，峰值 2 Hz"));
    }

    // Text that is no number, a clock of 0, a negative one and one with the wrong decimal
    // separator are all treated alike: a red note, and no ticks anywhere.
    void unreadableClockShowsANote_data() {
        QTest::addColumn<QString>("clock");
        QTest::newRow("no number") << "abc";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-1e6";
        QTest::newRow("comma, separator full stop") << "1,5e6";
    }
    void unreadableClockShowsANote() {
        QFETCH(QString, clock);
        QVERIFY(Calculate({}).empty());
        TCurveWindow* curve = OpenCurve();
        Child<QLineEdit>(curve, "edtClock")->setText(clock);
        auto* note = Child<QLabel>(curve, "lblClockNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!Summary().contains("计数值"));

        QTemporaryDir folder;
        const QString path = folder.filePath("ramp.json");
        // Saving still works with an unreadable clock. The ticks choice is missing from the menu,
        // and the JSON equals the command line's output for a ramp without a timer.
        const SeenUi seen = FromMenu("CurveWindow", {kSaveJson, path});
        QVERIFY(seen.boxes.empty());
        QVERIFY(!seen.menuItems.contains(kSaveTicks));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray document = saved.readAll();
        QVERIFY(!document.contains("ticks"));
        QCOMPARE(document, CommandLineOutput({}, "json"));

        // A readable clock must take the note away at once, without another Calculate.
        Child<QLineEdit>(curve, "edtClock")->setText("1e6");
        QVERIFY(!note->isVisible());
    }

    // The worked example with T = 0.1 and then 0.05: Ta halves, and so nearly does Σ.
    void summaryComparesWithThePreviousRamp() {
        Entries quick;
        quick.timeConstant = "0.05";
        QVERIFY(Calculate({}).empty());
        OpenCurve();
        // The first ramp has nothing before it, so no comparison may appear until a second one is
        // computed.
        QVERIFY(!Summary().contains("相比"));
        QVERIFY(Calculate(quick).empty());
        const ComputedRamp before = Compute({});
        const ComputedRamp after = Compute(quick);
        const QStringList lines = Summary().split('\n');
        QCOMPARE(lines[0], QString("与上一条曲线（T = 0.1 s）相比："));

        // The sign is captured apart from the digits because the summary writes a typographic
        // minus, U+2212, and not a hyphen.
        const QRegularExpressionMatch time =
            QRegularExpression("^Ta (\\S+) s → (\\S+) s（([+−])(\\S+) %）$").match(lines[1]);
        QVERIFY2(time.hasMatch(), qPrintable(lines[1]));
        const double from = before.shape.RampTime;
        const double to = after.shape.RampTime;
        // Five significant digits.
        QVERIFY(std::abs(time.captured(1).toDouble() - from) <= 5e-5 * from);
        QVERIFY(std::abs(time.captured(2).toDouble() - to) <= 5e-5 * to);
        QVERIFY(std::abs(SignedPercent(time.captured(3), time.captured(4)) -
                         (to - from) / from * 100) <= 0.05);

        const QRegularExpressionMatch steps =
            QRegularExpression("^Σ (\\d+) → (\\d+)（([+−])(\\d+)，([+−])(\\S+) %）$")
                .match(lines[2]);
        QVERIFY2(steps.hasMatch(), qPrintable(lines[2]));
        // Step totals are whole numbers and are compared exactly; only the percentage gets a
        // tolerance.
        QCOMPARE(steps.captured(1).toLongLong(), before.totalSteps);
        QCOMPARE(steps.captured(2).toLongLong(), after.totalSteps);
        QCOMPARE((steps.captured(3) == "−" ? -1 : 1) * steps.captured(4).toLongLong(),
                 after.totalSteps - before.totalSteps);
        QVERIFY(std::abs(SignedPercent(steps.captured(5), steps.captured(6)) -
                         double(after.totalSteps - before.totalSteps) / double(before.totalSteps) *
                             100) <= 0.05);
    }

    void comparisonSaysWhatIsUndefined_data() {
        QTest::addColumn<Entries>("previous");
        QTest::addColumn<Entries>("current");
        QTest::addColumn<QStringList>("lines");
        Entries standstill; // M = 0: plateaus of speed 0 and 0 steps
        standstill.microsteps = "0";
        // From a total of 0 the difference can still be stated, but a percentage would divide by
        // 0. Ta does not depend on M, so its change is 0.0 % and carries no sign.
        QTest::newRow("from a total of 0")
            << standstill << Entries{}
            << QStringList{"Ta 0.15390 s → 0.15390 s（0.0 %）",
                           QString("Σ 0 → %1（+%1，百分比无定义）").arg(Compute({}).totalSteps)};
        Entries late;
        late.timeConstant = "1e16";
        // A total cut short by a fault is no total of the whole ramp, so the comparison calls it
        // undefined instead of giving a difference.
        QTest::newRow("to a ramp a fault cut short")
            << Entries{} << late
            << QStringList{QString("Σ %1 → 无定义（曲线不完整）").arg(Compute({}).totalSteps)};
    }
    void comparisonSaysWhatIsUndefined() {
        QFETCH(Entries, previous);
        QFETCH(Entries, current);
        QFETCH(QStringList, lines);
        QVERIFY(Calculate(previous).empty());
        // The result is not checked here because the row with the fault brings up a message box
        // and the other does not.
        Calculate(current);
        OpenCurve();
        const QStringList summary = Summary().split('\n');
        for (const QString& line : lines)
            QVERIFY2(summary.contains(line), qPrintable(Summary()));
        QVERIFY2(!Summary().contains("inf") && !Summary().contains("nan"), qPrintable(Summary()));
    }
};

// A static plugin is linked in and registered only if the program names it, and the plot is
// checked through this one.
Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(CurveWindowSummaryTest)
#include "CurveWindowSummaryTest.moc"
