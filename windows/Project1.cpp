// Start-up and shutdown: the main window, then the hidden help window; the main window,
// centred, runs until it is closed.
#include "Appearance.h"
#include "QtTexts.h"
#include "RampMenus.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Docks find the desktop entry, and so the icon, by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName("tarvik");
    SetUpAppearance(application);
    LoadChineseQtTexts(application);
    TForm1 form1;
    TForm2 form2(&form1);
    InstallRampMenus(form1);
    QObject::connect(&form1, &TForm1::helpRequested, &form2, &TForm2::ShowModal);
    form1.ShowCentred();
    application.exec();
    return 0;
}
