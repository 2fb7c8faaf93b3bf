// The program's start-up, as Project1 does it, ending at the main window's first paint.
#include "FirstPaint.h"
#include "app/StartUp.h"
#include "app/WindowOwner.h"
#include "main/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const std::unique_ptr<TWindowOwner> windows = StartUp(application);
    QuitAfterFirstPaint(windows->Form1());
    windows->Show();
    return application.exec();
}
