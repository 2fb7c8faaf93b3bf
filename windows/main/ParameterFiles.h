#pragma once

#include "application/ParameterFileTexts.h"
#include "application/Request.h"

#include <QString>
#include <optional>

class QWidget;

// The texts the parameter file at `path` gives for the window's entries and its dialog's
// shape, by key: a file of parameters or any JSON export. Its real-valued texts are made to
// read with `separator`, the window's, when the file names another. When the file does not
// read, or gives a text an entry cannot hold, a box says why and there is nothing.
std::optional<application::TEntryTexts> ReadParameterFile(QWidget* parent, const QString& path,
                                                          char32_t separator);

// Asks for a parameter file to open; empty when the user cancels.
QString AskParameterFileToOpen(QWidget* parent);

// Asks where to save the texts `given`, as a parameter file with `separator`, and saves them
// there whole or not at all.
void SaveParameterFile(QWidget* parent, const application::TGivenTexts& given, char32_t separator);
