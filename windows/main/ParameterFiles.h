#pragma once

#include "ramp/RampTypes.h"

#include <QString>
#include <optional>

class QWidget;

// The entries' texts `current` with those the parameter file at `path` gives: a file of
// parameters or any JSON export. Its real-valued texts are made to read with `separator`, the
// window's, when the file names another. When the file does not read, or gives a text an
// entry cannot hold, a box says why and there is nothing.
std::optional<ramp::TRampParams> ReadParameterFile(QWidget* parent, const QString& path,
                                                   const ramp::TRampParams& current,
                                                   char32_t separator);

// Asks for a parameter file to open; empty when the user cancels.
QString AskParameterFileToOpen(QWidget* parent);

// Asks where to save `params`, as a parameter file with `separator`, and saves them there whole
// or not at all.
void SaveParameterFile(QWidget* parent, const ramp::TRampParams& params, char32_t separator);
