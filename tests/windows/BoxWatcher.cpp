/*
 * Lets a test get past modal message boxes that would block it. A zero-interval timer keeps firing
 * inside the event loop a box runs while action waits, so the watcher can record the box, call
 * whileShown and click OK.
 */
#include "BoxWatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

std::vector<SeenBox> RunClosingBoxes(const std::function<void()>& action,
                                     const std::function<void()>& whileShown) {
    std::vector<SeenBox> seen;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // Recorded before the click, while the box still exists.
        seen.push_back({box->windowTitle(), box->text(), box->icon(),
                        box->windowModality() == Qt::ApplicationModal,
                        static_cast<int>(box->buttons().size()),
                        box->button(QMessageBox::Ok)->text(), box->informativeText()});
        if (whileShown)
            whileShown();
        box->button(QMessageBox::Ok)->click();
    });
    watcher.start();
    action();
    watcher.stop();
    return seen;
}
