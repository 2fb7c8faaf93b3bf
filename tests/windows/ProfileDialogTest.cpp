// The ramp's shape from the main window's menus: the dialog the table of inputs makes, the ramp
// of that shape in the table, the panel, the curve window and the exports as tarvik-ramp gives
// it, the parameter files that keep it, and its words in both languages.
#include "main/ProfileDialog.h"

#include "CurveWindowFixture.h"
#include "common/Language.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtPlugin>
#include <functional>
#include <tuple>

namespace {

const QString kProfileItem = "加速曲线形状…";
const QString kSaveParameters = "保存参数…";
const QString kOpenParameters = "打开参数…";

struct Shape {
    QString profile; // the word, as the command line takes it
    QString startSpeed;
    QString acceleration;
};

// The options tarvik-ramp takes for `shape`.
QStringList Options(const Shape& shape) {
    QStringList options;
    if (!shape.profile.isEmpty())
        options << "--profile=" + shape.profile;
    if (!shape.startSpeed.isEmpty())
        options << "--start-speed=" + shape.startSpeed;
    if (!shape.acceleration.isEmpty())
        options << "--acceleration=" + shape.acceleration;
    return options;
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

Q_DECLARE_METATYPE(Shape)
Q_DECLARE_METATYPE(TShapeTexts)

class ProfileDialogTest : public TCurveWindowFixture {
    Q_OBJECT

    // Opens the dialog from the menu of `source` and lets `answer` fill it in and close it.
    SeenUi FromDialog(const QString& source, std::function<void(QDialog&)> answer) {
        return FromMenu(source, {kProfileItem, {}, std::move(answer)});
    }
    // Gives the dialog `shape` as a user would by keyboard, and presses Enter.
    SeenUi Give(const Shape& shape) {
        return FromDialog("grd1", [shape](QDialog& dialog) {
            auto* profile = Child<QComboBox>(&dialog, "profile");
            profile->setFocus();
            const int at =
                profile->findData(shape.profile.isEmpty() ? "exponential" : shape.profile);
            while (profile->currentIndex() != at)
                QTest::keyClick(profile, profile->currentIndex() < at ? Qt::Key_Down : Qt::Key_Up);
            for (const auto& [name, text] : {std::pair{"start-speed", shape.startSpeed},
                                             std::pair{"acceleration", shape.acceleration}}) {
                auto* field = Child<QLineEdit>(&dialog, name);
                field->selectAll();
                QTest::keyClick(field, Qt::Key_Delete);
                QTest::keyClicks(field, text);
            }
            QTest::keyClick(Child<QLineEdit>(&dialog, "start-speed"), Qt::Key_Return);
        });
    }
    template <typename T = QWidget> static T* Child(QObject* parent, const char* name) {
        auto* child = parent->findChild<T*>(name);
        if (child == nullptr)
            qFatal("no control %s", name);
        return child;
    }
    QString Saved(const QString& source, const QString& item, const QString& path) {
        FromMenu(source, {item, path});
        return ReadText(path);
    }

private slots:
    void offeredByEveryMenuOfTheMainWindow_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("window") << "btn1";
        QTest::newRow("table") << "grd1";
        QTest::newRow("panel") << "redt1";
    }
    void offeredByEveryMenuOfTheMainWindow() {
        QFETCH(QString, source);
        const SeenUi seen = FromDialog(source, [](QDialog& dialog) { dialog.reject(); });
        QVERIFY2(seen.menuItems.contains(kProfileItem), qPrintable(seen.menuItems.join(" | ")));
        QCOMPARE(seen.dialogTitles, QStringList{"加速曲线形状"});
    }

    // Its fields are the table's shape options, each named by its label for screen readers;
    // the acceleration takes a text for linear and S-curve ramps only.
    void asksForTheShapeTheTableLists() {
        QStringList names, units, choices;
        bool exponentialTakesAcceleration = true, linearTakesAcceleration = false;
        FromDialog("grd1", [&](QDialog& dialog) {
            for (const char* name : {"profile", "start-speed", "acceleration"}) {
                // Screen readers take the label a field is labelled by.
                const auto labels = QAccessible::queryAccessibleInterface(Child(&dialog, name))
                                        ->relations(QAccessible::Label);
                names << (labels.empty() ? QString() : labels[0].first->text(QAccessible::Name));
                units << Child(&dialog, name)->accessibleDescription();
            }
            auto* profile = Child<QComboBox>(&dialog, "profile");
            for (int i = 0; i < profile->count(); ++i)
                choices << profile->itemText(i);
            exponentialTakesAcceleration = Child(&dialog, "acceleration")->isEnabled();
            profile->setCurrentIndex(profile->findData("linear"));
            linearTakesAcceleration = Child(&dialog, "acceleration")->isEnabled();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        QCOMPARE(names, (QStringList{"加速曲线形状", "起始速度", "加速度"}));
        QCOMPARE(units, (QStringList{"", "Hz", "Hz/s"}));
        QCOMPARE(choices, (QStringList{"指数", "线性", "S 曲线"}));
        QVERIFY(!exponentialTakesAcceleration);
        QVERIFY(linearTakesAcceleration);
    }

    void cancelKeepsTheShapeAndEnterTakesIt() {
        Give({"linear", "100", "5e3"});
        const TShapeTexts given{
            {"profile", "linear"}, {"start-speed", "100"}, {"acceleration", "5e3"}};
        QCOMPARE(form->ShapeTexts(), given);
        FromDialog("grd1", [](QDialog& dialog) {
            auto* profile = Child<QComboBox>(&dialog, "profile");
            profile->setCurrentIndex(profile->findData("s-curve"));
            Child<QLineEdit>(&dialog, "start-speed")->clear();
            QTest::keyClick(profile, Qt::Key_Escape);
        });
        QCOMPARE(form->ShapeTexts(), given);
        // The exponential takes no acceleration: what is typed there is not given.
        Give({"exponential", "", "5e3"});
        QCOMPARE(form->ShapeTexts(), TShapeTexts{});
    }

    void aShapedRampIsTheCommandLines_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QString>("summaryLine");
        QTest::newRow("linear at the model's acceleration")
            << Shape{"linear", "", ""}
            << "加速度 a = 6831.0 Hz/s（模型在 F 处的加速度 (X − F) / T）";
        QTest::newRow("S-curve from a start speed")
            << Shape{"s-curve", "200", "15000"} << "峰值加速度 a = 15000 Hz/s";
        QTest::newRow("exponential from a start speed")
            << Shape{"", "300", ""} << "起始速度 S = 300 Hz";
    }
    void aShapedRampIsTheCommandLines() {
        QFETCH(Shape, shape);
        QFETCH(QString, summaryLine);
        Give(shape);
        Calculate({});
        const CommandLineRun lines = RunCommandLine({}, "lines", Options(shape));
        QCOMPARE(Child<QPlainTextEdit>(form, "redt1")->toPlainText().toUtf8(), lines.output);
        OpenCurve();
        QVERIFY2(Summary().split('\n').contains(summaryLine), qPrintable(Summary()));
        QTemporaryDir folder;
        for (const auto& [item, format, file] : {std::tuple{kSaveSpeedTable, "c", "ramp.h"},
                                                 std::tuple{kSaveJson, "json", "ramp.json"}})
            QCOMPARE(Saved("grd1", item, folder.filePath(file)).toUtf8(),
                     CommandLineOutput({}, format, Options(shape)));
    }

    // A ramp asking more than the model gives warns of it in the curve window as tarvik-ramp
    // does; the exponential, the model's own ramp, never does.
    void theModelsLimitWarns() {
        Entries four;
        four.plateaus = "4";
        Give({"linear", "500", "2e4"});
        Calculate(four);
        OpenCurve();
        QCOMPARE(RunCommandLine(four, "lines", Options({"linear", "500", "2e4"})).warnings.size(),
                 1);
        QVERIFY2(Summary().contains("警告：台阶 3 要求的加速度 20000 Hz/s 超过模型在该速度下允许的 "
                                    "16831 Hz/s"),
                 qPrintable(Summary()));
        Give({"", "500", ""});
        Calculate(four);
        QVERIFY(!Summary().contains("超过模型"));
    }

    void aChangedShapeNoLongerMatchesTheRamp() {
        Calculate({});
        QVERIFY(form->EntriesMatchRamp());
        Give({"s-curve", "", ""});
        QVERIFY(!form->EntriesMatchRamp());
        Calculate({});
        QVERIFY(form->EntriesMatchRamp());
    }

    // Saved with the entries and opened again; a file without a shape is of the exponential
    // from standstill.
    void parameterFilesKeepTheShape() {
        QTemporaryDir folder;
        Give({"s-curve", "200", "1,5e4"});
        const QString saved = Saved("btn1", kSaveParameters, folder.filePath("motor.json"));
        QVERIFY2(saved.contains("\"profile\":\"s-curve\",\n\"start-speed\":\"200\",\n"
                                "\"acceleration\":\"1,5e4\"\n}"),
                 qPrintable(saved));
        Give({});
        FromMenu("btn1", {kOpenParameters, folder.filePath("motor.json")});
        QCOMPARE(form->ShapeTexts(),
                 (TShapeTexts{
                     {"profile", "s-curve"}, {"start-speed", "200"}, {"acceleration", "1,5e4"}}));
        QFile plain(folder.filePath("plain.json"));
        QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write(R"({"holding":"60"})") > 0);
        plain.close();
        FromMenu("btn1", {kOpenParameters, folder.filePath("plain.json")});
        QCOMPARE(form->ShapeTexts(), TShapeTexts{});
    }

    // A file's profile word as the command line reads it, blanks around it dropped; one that
    // names no profile kept for the calculation to refuse. The dialog opened and accepted as it
    // stands changes neither.
    void aFilesShapeIsKeptByTheDialog_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<TShapeTexts>("shape");
        QTest::newRow("blanks around the word")
            << QByteArray(R"({"profile":" linear ","start-speed":"100"})")
            << TShapeTexts{{"profile", "linear"}, {"start-speed", "100"}};
        QTest::newRow("the exponential is no profile")
            << QByteArray(R"({"profile":"exponential ","start-speed":"5"})")
            << TShapeTexts{{"start-speed", "5"}};
        QTest::newRow("no such profile")
            << QByteArray(R"({"profile":"trapezoid"})") << TShapeTexts{{"profile", "trapezoid"}};
        // A full-width space is no blank to the calculation.
        QTest::newRow("a full-width start speed")
            << QByteArray(R"({"profile":"s-curve","start-speed":"\u3000"})")
            << TShapeTexts{{"profile", "s-curve"}, {"start-speed", "\u3000"}};
    }
    void aFilesShapeIsKeptByTheDialog() {
        QFETCH(QByteArray, file);
        QFETCH(TShapeTexts, shape);
        QTemporaryDir folder;
        QFile written(folder.filePath("shape.json"));
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(file) == file.size());
        written.close();
        FromMenu("btn1", {kOpenParameters, folder.filePath("shape.json")});
        QCOMPARE(form->ShapeTexts(), shape);
        FromDialog("grd1", [](QDialog& dialog) { dialog.accept(); });
        QCOMPARE(form->ShapeTexts(), shape);
    }

    // Earlier ramps of another shape are named by it, in the language chosen.
    void earlierShapesAreNamedInTheLanguage() {
        OpenCurve();
        Give({"linear", "", ""});
        Calculate({});
        Give({});
        Calculate({});
        QCOMPARE(EarlierLabels(), QStringList{"线性, a = 6830.98861838 Hz/s"});
        TLanguageChoice::Instance().Choose(application::TLanguage::English);
        const QStringList english = EarlierLabels();
        QStringList dialogTexts;
        FromMenu("grd1", {"Ramp profile…", {}, [&dialogTexts](QDialog& dialog) {
                              dialogTexts << dialog.windowTitle();
                              for (const QLabel* label : dialog.findChildren<QLabel*>())
                                  dialogTexts << label->text();
                              auto* profile = Child<QComboBox>(&dialog, "profile");
                              for (int i = 0; i < profile->count(); ++i)
                                  dialogTexts << profile->itemText(i);
                              dialog.reject();
                          }});
        TLanguageChoice::Instance().Choose(application::TLanguage::Chinese);
        QCOMPARE(english, QStringList{"linear, a = 6830.98861838 Hz/s"});
        QCOMPARE(dialogTexts.mid(0, 6), (QStringList{"Ramp profile", "Ramp profile", "Start speed",
                                                     "Hz", "Acceleration", "Hz/s"}));
        QVERIFY(dialogTexts.contains("S-curve"));
        for (const QString& text : dialogTexts)
            for (const QChar c : text)
                QVERIFY2(c.unicode() < 0x3000, qPrintable(text));
    }
};

Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(ProfileDialogTest)
#include "ProfileDialogTest.moc"
