#pragma once

#include "formats/ParameterFile.h"

#include <string>

namespace cli {

// Why a parameter file does not read, as the command line says it after the file's name and a
// colon.
std::string ParameterFileText(const formats::TParameterFileError& error);

} // namespace cli
