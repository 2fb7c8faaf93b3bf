#include "app/StartUp.h"

#include "app/Appearance.h"
#include "app/WindowOwner.h"
#include "common/Language.h"

#include <QApplication>

std::unique_ptr<TWindowOwner> StartUp(QApplication& application) {
    // Docks find the desktop entry, and so the icon, by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName("tarvik");
    // Where the language chosen is remembered.
    QCoreApplication::setOrganizationName("tarvik");
    QCoreApplication::setApplicationName("Tarvik");
    SetUpAppearance(application);
    TLanguageChoice::Instance();
    return std::make_unique<TWindowOwner>();
}
