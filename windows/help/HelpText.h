#pragma once

#include <QString>

// The help window's text: why a stepper motor needs a ramp, and what each parameter means.
QString HelpText();
