#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class TForm1;
class QWidget;

// Keeps the curve window where it belongs beside the main window: placed when it is shown and
// placed again when the main window changes size (widening, for one), until the user moves it.
// From then on it stays where the user put it while any part of it is on a screen.
class TCurveFollower final : public QObject {
public:
    TCurveFollower(QWidget& curve, TForm1& main);

    // Places the curve window, not moved by the user or off the screens, before it is shown.
    void PlaceForShowing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
    // Whether the window is where it was placed, as far as a frame goes.
    bool WherePlaced() const;
    bool OnAScreen() const;

    QWidget& curve_;
    TForm1& main_;
    // How far a window manager may set a window from where it was asked to be: by its frame,
    // when it reads the place as the frame's.
    QMargins leeway_;
    QRect placed_; // the client geometry it was given
    bool movedByUser_ = false;
    bool settled_ = false; // it has been where it was placed since
    bool resized_ = false; // the main window changed size and has yet to move there
};
