// The program's start-up, as Project1 does it, ending at the main window's first paint.
#include "Appearance.h"
#include "FirstPaint.h"
#include "QtTexts.h"
#include "Unit1.h"
#include "WindowOwner.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName("tarvik");
    SetUpAppearance(application);
    LoadChineseQtTexts(application);
    TWindowOwner windows;
    QuitAfterFirstPaint(windows.Form1());
    windows.Show();
    return application.exec();
}
