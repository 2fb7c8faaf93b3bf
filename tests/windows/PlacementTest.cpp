/*
 * Checks where PlaceCurveWindow puts the curve window on a screen that already shows the main
 * window. Each row gives the screen, the main window's position, the frame, the expected side and,
 * where it is fixed, the client size. The test turns these into frame and control rectangles, then
 * checks that the framed result stays on the screen, has the right size and touches the main
 * window on the expected side. Where no side has room, it compares the covered control area with
 * that of other positions.
 */
#include "app/CurvePlacement.h"

#include <QTest>

namespace {

// The main window's client size and where its entries and buttons are, as designed.
constexpr QSize kMainClient{391, 670};
// Relative to the client's top left. The eighth starts at x = 488, beyond the client width of 391,
// so clipping leaves nothing of it to keep clear.
const QList<QRect> kMainControls = {
    {248, 24, 65, 21},   {248, 56, 65, 21},  {248, 88, 65, 21},  {248, 120, 65, 21},
    {248, 152, 65, 21},  {248, 184, 65, 21}, {248, 216, 65, 21}, {488, 248, 241, 21},
    {152, 248, 105, 25}, {272, 640, 91, 25},
};
// A window manager's frame: a border of 1 and a caption of 20 pixels, as openbox draws it.
constexpr QMargins kWindowManagerFrame{1, 20, 1, 4};
// Client sizes without a frame: with kWindowManagerFrame they take 482×304 and 962×564 pixels.
constexpr QSize kMinimum{480, 280};
constexpr QSize kPreferred{960, 540};

enum class TWhere { Right, Left, Below, Above, Over };

// An empty rectangle counts as 0, since two negative sides would give a positive product; widening
// to qint64 before the multiplication keeps the product from overflowing int.
qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

} // namespace

Q_DECLARE_METATYPE(TWhere)

class PlacementTest : public QObject {
    Q_OBJECT

private slots:
    void curveWindowKeepsOutOfTheWay_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("main"); // the main window's frame, top left
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<TWhere>("where");
        QTest::addColumn<QSize>("client"); // the curve window's size; empty: any it may take
        const QMargins wm = kWindowManagerFrame;
        const QMargins none;
        // Centred as the main window opens: (screen − 393) / 2, (screen − 694) / 2.
        QTest::newRow("1920×1080, centred") << QRect(0, 0, 1920, 1080) << QPoint(763, 193) << wm
                                            << TWhere::Right << QSize(762, 540);
        QTest::newRow("1920×1080 with a panel, main at the right edge")
            << QRect(0, 0, 1920, 1040) << QPoint(1527, 100) << wm << TWhere::Left
            << QSize(960, 540);
        QTest::newRow("1920×1080, main at the top left")
            << QRect(0, 0, 1920, 1080) << QPoint(0, 0) << wm << TWhere::Right << QSize(960, 540);
        QTest::newRow("1920×1080, no window manager") << QRect(0, 0, 1920, 1080) << QPoint(764, 205)
                                                      << none << TWhere::Right << QSize(765, 540);
        // The main frame spans x 443 to 835, leaving 443 and 444 pixels beside it and 165 above
        // and below, too little for the framed minimum of 482×304.
        QTest::newRow("1280×1024, centred")
            << QRect(0, 0, 1280, 1024) << QPoint(443, 165) << wm << TWhere::Over << QSize();
        QTest::newRow("1280×1024, main at the left edge")
            << QRect(0, 0, 1280, 1024) << QPoint(0, 165) << wm << TWhere::Right << QSize(885, 540);
        QTest::newRow("1024×768, centred")
            << QRect(0, 0, 1024, 768) << QPoint(315, 37) << wm << TWhere::Over << QSize();
        QTest::newRow("1024×768, no window manager")
            << QRect(0, 0, 1024, 768) << QPoint(316, 49) << none << TWhere::Over << QSize();
        // On this logical screen of 960×540 the main frame, 694 high, reaches past the bottom
        // edge.
        QTest::newRow("1920×1080 at 2×, centred")
            << QRect(0, 0, 960, 540) << QPoint(283, 0) << wm << TWhere::Over << QSize();
        QTest::newRow("2560×1440 at 2×, centred")
            << QRect(0, 0, 1280, 720) << QPoint(443, 13) << wm << TWhere::Over << QSize();
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 1280, 1024) << QPoint(1920, 100) << wm << TWhere::Right
            << QSize(885, 540);
        QTest::newRow("second screen to the left, lower")
            << QRect(-1280, 200, 1280, 1024) << QPoint(-393, 400) << wm << TWhere::Left
            << QSize(885, 540);
        QTest::newRow("wide and low screen")
            << QRect(0, 0, 2560, 720) << QPoint(1083, 13) << wm << TWhere::Right << QSize(960, 540);
        // Beside the main frame there are only 343 and 344 pixels, but 1226 below it, enough for
        // the framed 962×564.
        QTest::newRow("portrait screen, main at the top")
            << QRect(0, 0, 1080, 1920) << QPoint(343, 0) << wm << TWhere::Below << QSize(960, 540);
        QTest::newRow("portrait screen, main at the bottom")
            << QRect(0, 0, 1080, 1920) << QPoint(343, 1226) << wm << TWhere::Above
            << QSize(960, 540);
        // The minimum gives way to the screen: 400 − 2 by 300 − 24 leaves a client of 398×276.
        QTest::newRow("screen smaller than the curve window")
            << QRect(0, 0, 400, 300) << QPoint(0, 0) << wm << TWhere::Over << QSize(398, 276);
    }
    void curveWindowKeepsOutOfTheWay() {
        QFETCH(QRect, available);
        QFETCH(QPoint, main);
        QFETCH(QMargins, frame);
        QFETCH(TWhere, where);
        QFETCH(QSize, client);
        // Both windows get the same frame.
        const QRect mainFrame(main, kMainClient.grownBy(frame));
        const QPoint mainClient = main + QPoint(frame.left(), frame.top());
        QList<QRect> keep;
        for (const QRect& control : kMainControls) {
            const QRect inView = control.translated(mainClient) & QRect(mainClient, kMainClient);
            if (!inView.isEmpty())
                keep.append(inView);
        }

        const QRect placed =
            PlaceCurveWindow({available, mainFrame, keep, frame, kMinimum, kPreferred});
        // The result is a client rectangle; the frame is added back because the window with its
        // frame must stay on the screen and clear of the main window.
        const QRect outer = placed.marginsAdded(frame);
        QVERIFY2(available.contains(outer), qPrintable(QString("%1,%2 %3×%4")
                                                           .arg(outer.x())
                                                           .arg(outer.y())
                                                           .arg(outer.width())
                                                           .arg(outer.height())));
        // Worked for the first row: the main frame is 393 wide and ends at x = 1155, so 1920 −
        // 1156 = 764 pixels are left; less the two borders that gives 762, below the preferred
        // 960.
        if (!client.isEmpty())
            QCOMPARE(placed.size(), client);
        else
            QVERIFY(placed.width() >= kMinimum.width() && placed.height() >= kMinimum.height());

        qint64 covered = 0;
        for (const QRect& control : keep)
            covered += Area(outer & control);
        switch (where) {
        // QRect's right() and bottom() are the last pixels inside, so the neighbour starts one
        // further: in the first row at 1155 + 1 = 1156.
        case TWhere::Right:
            QCOMPARE(outer.left(), mainFrame.right() + 1);
            break;
        case TWhere::Left:
            QCOMPARE(outer.right(), mainFrame.left() - 1);
            break;
        case TWhere::Below:
            QCOMPARE(outer.top(), mainFrame.bottom() + 1);
            break;
        case TWhere::Above:
            QCOMPARE(outer.bottom(), mainFrame.top() - 1);
            break;
        case TWhere::Over:
            // No side has room: no other place of the smallest size covers less.
            const QRect smallest({}, kMinimum.grownBy(frame).boundedTo(available.size()));
            // Tries the framed minimum, cut to the screen, at every fourth pixel. The + 1 turns
            // the last inside pixel into the edge, so a position flush with the screen's end is
            // allowed too; on the 400×300 screen only 0,0 is left.
            for (int x = available.left(); x + smallest.width() <= available.right() + 1; x += 4)
                for (int y = available.top(); y + smallest.height() <= available.bottom() + 1;
                     y += 4) {
                    qint64 there = 0;
                    for (const QRect& control : keep)
                        there += Area(smallest.translated(x, y) & control);
                    QVERIFY2(covered <= there, qPrintable(QString("%1 at %2,%3 against %4")
                                                              .arg(there)
                                                              .arg(x)
                                                              .arg(y)
                                                              .arg(covered)));
                }
            break;
        }
        if (where != TWhere::Over)
            QVERIFY(!outer.intersects(mainFrame));
    }
};

QTEST_APPLESS_MAIN(PlacementTest)
#include "PlacementTest.moc"
