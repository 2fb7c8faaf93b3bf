#pragma once

#include <QString>

class QWidget;

// The main window's eight entries as a test fills them: the worked example (holding 50,
// detent 2, step angle 1.8, 2500 Hz, 0.1 s, 10 plateaus, 8 microsteps, macro M) unless changed.
struct Entries {
    QString holding = "50";
    QString detent = "2";
    QString stepAngle = "1.8";
    QString frequency = "2500";
    QString timeConstant = "0.1";
    QString plateaus = "10";
    QString microsteps = "8";
    QString macro = "M";
};

// Types `entries` into the entries of the main window `form`, found by their names.
void FillEntries(QWidget& form, const Entries& entries);

// Waits until `window`, just shown, is on the screen and active: what every window test starts
// from.
bool WaitUntilActive(QWidget& window);
