// Start-up and shutdown: the main window, then the hidden help window; the main window,
// centred, runs until it is closed.
#include "Appearance.h"
#include "QtTexts.h"
#include "WindowOwner.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Docks find the desktop entry, and so the icon, by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName("tarvik");
    SetUpAppearance(application);
    LoadChineseQtTexts(application);
    TWindowOwner windows;
    windows.Show();
    application.exec();
    return 0;
}
