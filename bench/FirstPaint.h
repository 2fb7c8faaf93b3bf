#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

// Ends the event loop once `window` has painted for the first time and the paint has reached
// the screen: a start-up's whole cost, as a process timer sees it.
inline void QuitAfterFirstPaint(QWidget& window) {
    class TWatcher final : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return false;
        }
    };
    window.installEventFilter(new TWatcher(&window));
}
