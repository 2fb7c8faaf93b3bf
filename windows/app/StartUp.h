#pragma once

#include <memory>

class QApplication;
class TWindowOwner;

// Readies the application (its name for docks, font, icon, Qt's own texts in Chinese) and
// makes the windows: the main window, then the hidden help window. Nothing is shown yet.
std::unique_ptr<TWindowOwner> StartUp(QApplication& application);
