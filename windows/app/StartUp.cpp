#include "app/StartUp.h"

#include "app/Appearance.h"
#include "app/QtTexts.h"
#include "app/WindowOwner.h"

#include <QApplication>

std::unique_ptr<TWindowOwner> StartUp(QApplication& application) {
    // Docks find the desktop entry, and so the icon, by this name (the Wayland app id).
    QGuiApplication::setDesktopFileName("tarvik");
    SetUpAppearance(application);
    LoadChineseQtTexts(application);
    return std::make_unique<TWindowOwner>();
}
