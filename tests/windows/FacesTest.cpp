// The cases every face answers alike (tests/faces/cases.json), as the window answers them: the
// box it shows, the lines its panel holds, the warnings of its curve window, and the earlier
// ramps it draws behind the worked example; and the parameter files it refuses.
#include "CurveWindowFixture.h"
#include "main/Form1Design.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtPlugin>

namespace {

// Reads and parses the file anew on each call, so a caller may change the object it gets. A file
// that can't be opened ends the run, and text that isn't JSON gives an empty object.
QJsonObject Cases() {
    QFile file(TARVIK_FACES_CASES);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", TARVIK_FACES_CASES);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A value that is no array gives an empty list, so a case that names no warnings or earlier ramps
// is held to having none.
QStringList Strings(const QJsonValue& value) {
    QStringList strings;
    for (const QJsonValue& item : value.toArray())
        strings << item.toString();
    return strings;
}

// A warning of `kind` as the summary words it: its Chinese text, with any figures.
QRegularExpression WarningPattern(const QString& kind) {
    // Texts are found by their name, so kind "X" is the text named "WarningX". A kind without such
    // a text ends the run instead of giving a pattern that matches nothing.
    for (std::size_t i = 0; i < application::kTextCount; ++i) {
        const auto text = static_cast<application::TText>(i);
        if (Utf8(application::TextName(text)) != "Warning" + kind)
            continue;
        // The text is cut at its placeholders and each piece escaped, so its punctuation is
        // matched literally: "a (%1) b" gives "a \(" and "\) b", joined by ".*" to let any figure
        // stand between them.
        QStringList pieces = Utf8(application::Text(text, application::TLanguage::Chinese))
                                 .split(QRegularExpression("%\\d"));
        for (QString& piece : pieces)
            piece = QRegularExpression::escape(piece);
        return QRegularExpression("^" + Tr(application::TText::WarningHeading) + pieces.join(".*") +
                                  "$");
    }
    qFatal("no warning %s", qPrintable(kind));
}

} // namespace

Q_DECLARE_METATYPE(QJsonObject)

class FacesTest : public TCurveWindowFixture {
    Q_OBJECT

    // Fills the entries with the worked example and `changes` over it, by input key, and gives
    // the ramp's shape the changes hold.
    void Fill(const QJsonObject& changes) {
        // The worked texts come first and the changes replace them key by key, so a case lists
        // only what differs from the worked example.
        QJsonObject texts = Cases()["worked"].toObject();
        for (auto change = changes.begin(); change != changes.end(); ++change)
            texts[change.key()] = change.value();
        const auto text = [&texts](std::string_view key) {
            return texts[QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()))];
        };
        // Entries and inputs are paired by their Field and not by position, so the two tables may
        // be ordered differently. A key without a text empties its entry.
        for (const TEntryDesign& design : kEntryDesigns)
            for (const formats::TInput& input : formats::RampTexts())
                if (input.Field == design.Field)
                    Child<QLineEdit>(form, design.Name)->setText(text(input.Key).toString());
        TShapeTexts shape;
        // Only options given as strings enter the shape. The shape is set on every call, so one
        // left by an earlier calculation does not carry over.
        for (const formats::TInput& input : formats::ShapeOptions())
            if (text(input.Key).isString())
                shape[input.Key] = text(input.Key).toString().toStdString();
        form->SetShapeTexts(shape);
    }
    std::vector<SeenBox> CalculateWith(const QJsonObject& changes) {
        Fill(changes);
        return RunDriving([this] { Child<QPushButton>(form, "btn1")->click(); }, {}).boxes;
    }

private slots:
    void answersEachCaseAsEveryFace_data() {
        QTest::addColumn<QJsonObject>("face");
        for (const QJsonValue& row : Cases()["cases"].toArray())
            QTest::newRow(qPrintable(row["name"].toString())) << row.toObject();
    }
    void answersEachCaseAsEveryFace() {
        QFETCH(QJsonObject, face);
        OpenCurve();
        const std::vector<SeenBox> boxes = CalculateWith(face["changes"].toObject());
        // A null message stands for a calculation that shows no box. Otherwise exactly one box is
        // expected, which makes boxes[0] valid.
        if (face["message"].isNull()) {
            QVERIFY(boxes.empty());
        } else {
            QCOMPARE(boxes.size(), 1u);
            QCOMPARE(boxes[0].text, face["message"].toString());
            QCOMPARE(boxes[0].detail, face["detail"].toString());
        }
        if (face["table"].toBool()) {
            // The digest covers the panel's whole text as UTF-8, so a differing blank or a lost
            // line end at the close fails the case too.
            const QByteArray lines = Child<QPlainTextEdit>(form, "redt1")->toPlainText().toUtf8();
            QCOMPARE(QCryptographicHash::hash(lines, QCryptographicHash::Sha256).toHex(),
                     face["linesSha256"].toString().toLatin1());
            const QStringList warnings =
                Summary().split(u'\n').filter(QRegularExpression("^警告："));
            const QStringList kinds = Strings(face["warnings"]);
            // The counts are compared before the loop, which then may index both lists alike.
            // Warnings must also come in the order the case lists them.
            QCOMPARE(warnings.size(), kinds.size());
            for (qsizetype i = 0; i < kinds.size(); ++i)
                QVERIFY2(WarningPattern(kinds[i]).match(warnings[i]).hasMatch(),
                         qPrintable(kinds[i] + ": " + warnings[i]));
        }
        // The worked example then draws the earlier ramps the case left.
        QVERIFY(CalculateWith({}).empty());
        QCOMPARE(EarlierLabels(), Strings(face["earlier"]));
    }

    void refusesTheFilesEveryFaceRefuses_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        for (const QJsonValue& row : Cases()["files"].toArray())
            QTest::newRow(qPrintable(row["name"].toString()))
                << row["bytes"].toString().toUtf8() << row["reason"].toString();
    }
    void refusesTheFilesEveryFaceRefuses() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath("motor.json");
        QFile file(path);
        // The byte count is compared because a short write would hand the window another file than
        // the case describes.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing flushes the buffered bytes, without which the window could read an incomplete
        // file.
        file.close();
        const std::vector<SeenBox> boxes =
            RunDriving([&] { form->LoadParameterFile(path); }, {}).boxes;
        QCOMPARE(boxes.size(), 1u);
        // The first line of the box names the path, which changes with the temporary folder, so
        // only the text after the first line break is compared.
        QCOMPARE(boxes[0].text.section(u'\n', 1), reason);
    }
};

// A statically linked plugin is registered only when the program imports it, so the test program
// has to do so itself.
Q_IMPORT_PLUGIN(TCurvePlotModule)
QTEST_MAIN(FacesTest)
#include "FacesTest.moc"
