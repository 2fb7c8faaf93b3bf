// Start-up and shutdown: the main window, centred, runs until it is closed.
#include "Appearance.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    SetUpAppearance(application);
    TForm1 form1;
    form1.ShowCentred();
    application.exec();
    return 0;
}
