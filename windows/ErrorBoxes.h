#pragma once

#include "ramp/RampTypes.h"

#include <QString>

class QWidget;

// The application title: the program file's name without its directory and without
// everything from its first full stop, every character after the first in lower case.
QString ApplicationTitle(const QString& programPath);

// An application-modal box with the stop icon and one OK button.
void ShowStopBox(QWidget* parent, const QString& caption, const QString& text);

// The box for a calculation's failure: the application title as caption, and the fault's
// message as shown.
void ShowErrorBox(QWidget* parent, const ramp::ERampError& fault);
