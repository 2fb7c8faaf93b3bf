#pragma once

#include "application/ParameterFileTexts.h"
#include "application/Texts.h"
#include "formats/ParameterFile.h"

#include <string>

namespace application {

// Why a parameter file does not read, in `language`.
std::string ParameterFileErrorText(const formats::TParameterFileError& error, TLanguage language);

// Why a file's texts cannot go into the entries, in `language`: the file does not read, or a
// text holds a line break.
std::string FileRefusalText(const TFileRefusal& refusal, TLanguage language);

} // namespace application
