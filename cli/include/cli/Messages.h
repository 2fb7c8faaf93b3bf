#pragma once

// The command line's words for the facts it reports, after "tarvik-ramp: " or "hint: ".
#include "application/Calculation.h"
#include "application/Request.h"
#include "formats/ParameterFile.h"

#include <span>
#include <string>
#include <string_view>

namespace cli {

// Why a parameter file does not read, after the file's name and a colon.
std::string ParameterFileText(const formats::TParameterFileError& error);

// Why the texts given make no request, after the parameter file they came from, if any.
std::string RequestErrorText(const application::TRequestError& error);

// The options a calculation needs and found blank or missing.
std::string IncompleteText(std::span<const std::string_view> missingKeys);

// What would mend a fault.
std::string HintText(const application::TFaultHint& hint);

} // namespace cli
