/*
 * Chooses where the curve window goes on the main window's screen and puts it there. PlaceBeside
 * gathers the screen area, frames, size hints and visible controls into a TCurvePlacement, has
 * PlaceCurveWindow work out a rectangle and applies it. That step is geometry alone: it tries the
 * four sides of the main window through Beside, and falls back to LeastInTheWay when none has
 * room. It reckons in outer sizes, and the frame comes off once, at the end.
 */
#include "app/CurvePlacement.h"

#include "app/Placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

// An inverted rectangle counts as 0, since two negative sides would multiply to a positive area.
qint64 Area(const QRect& rect) {
    return rect.isEmpty() ? 0 : qint64(rect.width()) * rect.height();
}

// The first of `size` laid in `room` next to `main`: the window touches the main window's side
// and lines up with it as far as the room allows.
QRect Beside(const QRect& room, const QRect& main, QSize size, Qt::Edge side) {
    const auto clampTo = [](int value, int low, int high) {
        return std::max(low, std::min(value, high));
    };
    const int x = clampTo(main.left(), room.left(), room.right() - size.width() + 1);
    // QRect's bottom() is the last row inside, hence the + 1. With room from 0 to 1079 and a
    // height of 400 the lowest top is 680, so a main window whose top is at 900 gives y = 680.
    const int y = clampTo(main.top(), room.top(), room.bottom() - size.height() + 1);
    switch (side) {
    case Qt::RightEdge:
        return {{room.left(), y}, size};
    case Qt::LeftEdge:
        return {{room.right() - size.width() + 1, y}, size};
    case Qt::BottomEdge:
        return {{x, room.top()}, size};
    case Qt::TopEdge:
        return {{x, room.bottom() - size.height() + 1}, size};
    }
    return {};
}

// Lengths between the edges of the area and of what to keep in view, within [low, high]:
// sizes that fill a gap between them exactly.
std::vector<int> GapLengths(const std::vector<int>& edges, int low, int high) {
    std::vector<int> lengths = {low, high};
    for (const int a : edges)
        for (const int b : edges)
            if (b - a >= low && b - a <= high)
                lengths.push_back(b - a);
    std::sort(lengths.begin(), lengths.end());
    lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    return lengths;
}

// Starts of a span of `length` inside [first, last] that touch an edge: against each edge from
// either side.
std::vector<int> Starts(const std::vector<int>& edges, int length, int first, int last) {
    std::vector<int> starts;
    // An edge at 500 and a length of 300 give the starts 500 and 200, each then pulled inside the
    // span. The inner max keeps the upper bound from dropping below the lower one, which
    // std::clamp requires.
    for (const int edge : edges)
        for (const int start : {edge, edge - length})
            starts.push_back(std::clamp(start, first, std::max(first, last - length + 1)));
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

// Where the frame covers the least of what to keep in view; among those the largest, then
// the one that covers the least of the main window.
QRect LeastInTheWay(const TCurvePlacement& p, QSize minimum, QSize preferred) {
    // Far edges are the first pixel past a rectangle, so that the difference of two edges is a
    // length: 100 and 150 for a control 50 wide at 100.
    std::vector<int> xEdges = {p.Available.left(), p.Available.right() + 1, p.MainFrame.left(),
                               p.MainFrame.right() + 1};
    std::vector<int> yEdges = {p.Available.top(), p.Available.bottom() + 1, p.MainFrame.top(),
                               p.MainFrame.bottom() + 1};
    for (const QRect& keep : p.Keep) {
        xEdges.insert(xEdges.end(), {keep.left(), keep.right() + 1});
        yEdges.insert(yEdges.end(), {keep.top(), keep.bottom() + 1});
    }
    struct TScore {
        qint64 Covered;
        qint64 Size;
        qint64 OverMain;
        bool operator<(const TScore& other) const {
            if (Covered != other.Covered)
                return Covered < other.Covered;
            if (Size != other.Size)
                return Size > other.Size;
            return OverMain < other.OverMain;
        }
    };
    QRect best;
    TScore bestScore{std::numeric_limits<qint64>::max(), 0, 0};
    // For a given size the overlap changes linearly as the frame slides, until one of its sides
    // meets an edge, so trying only the positions from Starts still finds the least cover.
    for (const int width : GapLengths(xEdges, minimum.width(), preferred.width()))
        for (const int height : GapLengths(yEdges, minimum.height(), preferred.height()))
            for (const int x : Starts(xEdges, width, p.Available.left(), p.Available.right()))
                for (const int y :
                     Starts(yEdges, height, p.Available.top(), p.Available.bottom())) {
                    const QRect frame(x, y, width, height);
                    TScore score{0, Area(frame), Area(frame & p.MainFrame)};
                    for (const QRect& keep : p.Keep)
                        score.Covered += Area(frame & keep);
                    if (score < bestScore) {
                        best = frame;
                        bestScore = score;
                    }
                }
    return best;
}

} // namespace

QRect PlaceCurveWindow(const TCurvePlacement& p) {
    const QSize room = p.Available.size();
    // On a screen smaller than the minimum size the area wins. Preferred is raised to the minimum
    // before it is cut, so it never ends up below it.
    const QSize minimum = p.Minimum.grownBy(p.Frame).boundedTo(room);
    const QSize preferred = p.Preferred.grownBy(p.Frame).expandedTo(minimum).boundedTo(room);

    const QRect& a = p.Available;
    const QRect& m = p.MainFrame;
    const struct {
        Qt::Edge Side;
        QRect Room;
    } sides[] = {
        {Qt::RightEdge, QRect(QPoint(m.right() + 1, a.top()), a.bottomRight())},
        {Qt::LeftEdge, QRect(a.topLeft(), QPoint(m.left() - 1, a.bottom()))},
        {Qt::BottomEdge, QRect(QPoint(a.left(), m.bottom() + 1), a.bottomRight())},
        {Qt::TopEdge, QRect(a.topLeft(), QPoint(a.right(), m.top() - 1))},
    };
    QRect frame;
    for (const auto& [side, sideRoom] : sides) {
        const QRect free = sideRoom & a;
        if (free.width() < minimum.width() || free.height() < minimum.height())
            continue;
        const QRect candidate = Beside(free, m, preferred.boundedTo(free.size()), side);
        // Strictly greater, so the earlier side in the list wins a tie. In an area 1920 wide with
        // the main frame 600 wide at 600, the right has 720 and the left 600: a frame preferring
        // 700 keeps its full width only on the right.
        if (Area(candidate) > Area(frame))
            frame = candidate;
    }
    if (frame.isEmpty())
        frame = LeastInTheWay(p, minimum, preferred);
    return frame.marginsRemoved(p.Frame);
}

TCurvePlacement CurvePlacementFor(QWidget& window, const QWidget& main, const QList<QRect>& keep) {
    const QRect client = main.geometry();
    QList<QRect> inView;
    for (const QRect& control : keep) {
        // Moves the control from client to desktop coordinates and cuts off what reaches outside
        // the client area.
        const QRect shown = control.translated(client.topLeft()) & client;
        if (!shown.isEmpty())
            inView.append(shown);
    }
    return {main.screen()->availableGeometry(), main.frameGeometry(),     inView,
            ExpectedFrameMargins(window),       window.minimumSizeHint(), window.sizeHint()};
}

QRect PlaceBeside(QWidget& window, const QWidget& main, const QList<QRect>& keep) {
    const QRect placed = PlaceCurveWindow(CurvePlacementFor(window, main, keep));
    // The rectangle returned is the one asked for, not read back from the window; TCurveFollower
    // measures later moves against it.
    window.setGeometry(placed);
    return placed;
}
