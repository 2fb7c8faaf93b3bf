#pragma once

#include <QList>
#include <QMargins>
#include <QRect>

class QWidget;

// What placing the curve window depends on, in the desktop's device-independent pixels.
struct TCurvePlacement {
    QRect Available;   // the available area of the main window's screen
    QRect MainFrame;   // the main window, frame included
    QList<QRect> Keep; // the main window's entries and buttons, as far as they are in view
    QMargins Frame;    // the frame the curve window will get
    QSize Minimum;     // the curve window's client sizes
    QSize Preferred;
};

// The curve window's client geometry: beside the main window when one side has room for it,
// shrunk towards its minimum size as far as needed, on the side with the most room; otherwise
// where its frame covers the least of the entries and buttons, as large as that allows. The
// frame always lies inside the available area, and so no size is larger than that area.
QRect PlaceCurveWindow(const TCurvePlacement& placement);

// What placing `window` beside `main` depends on, as they are now; `keep` are the places of the
// main window's entries and buttons, in its client coordinates.
TCurvePlacement CurvePlacementFor(QWidget& window, const QWidget& main, const QList<QRect>& keep);

// Places `window` for `main` as PlaceCurveWindow says, and returns its client geometry.
QRect PlaceBeside(QWidget& window, const QWidget& main, const QList<QRect>& keep);
