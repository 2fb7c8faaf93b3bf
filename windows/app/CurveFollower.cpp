#include "app/CurveFollower.h"

#include "app/CurvePlacement.h"
#include "app/Placement.h"
#include "main/Unit1.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cstdlib>

TCurveFollower::TCurveFollower(QWidget& curve, TForm1& main)
    : QObject(&curve), curve_(curve), main_(main), leeway_(ExpectedFrameMargins(curve)) {
    main_.installEventFilter(this);
    curve_.installEventFilter(this);
}

void TCurveFollower::PlaceForShowing() {
    if (movedByUser_ && OnAScreen())
        return;
    Place();
}

void TCurveFollower::Place() {
    movedByUser_ = false;
    settled_ = false;
    placed_ = PlaceBeside(curve_, main_, main_.EntriesAndButtons());
}

bool TCurveFollower::WherePlaced() const {
    const QPoint shift = curve_.geometry().topLeft() - placed_.topLeft();
    return std::abs(shift.x()) <= leeway_.left() + leeway_.right() &&
           std::abs(shift.y()) <= leeway_.top() + leeway_.bottom();
}

bool TCurveFollower::OnAScreen() const {
    const QRect frame = curve_.frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame))
            return true;
    return false;
}

bool TCurveFollower::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &curve_ && curve_.isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Paint)) {
        // A window being mapped passes through other places before it is drawn where it was
        // placed; once it has been, a move is the user's. A size the window system adjusts
        // (to fit a screen, say) is none.
        if (!settled_)
            settled_ = event->type() == QEvent::Paint && WherePlaced();
        else if (event->type() == QEvent::Move && !WherePlaced())
            movedByUser_ = true;
    } else if (watched == &main_ && curve_.isVisible() &&
               (event->type() == QEvent::Resize || (event->type() == QEvent::Move && resized_))) {
        // A main window that changes size often moves too (widening centres it), and the two
        // may arrive in either order: the curve window is placed for each.
        resized_ = event->type() == QEvent::Resize;
        if (!movedByUser_ || !OnAScreen())
            Place();
    }
    return QObject::eventFilter(watched, event);
}
