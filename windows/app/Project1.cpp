// Start-up and shutdown: the main window, then the hidden help window; the main window,
// centred, runs until it is closed.
#include "app/StartUp.h"
#include "app/WindowOwner.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::unique_ptr<TWindowOwner> windows = StartUp(application);
    windows->Show();
    application.exec();
    return 0;
}
