#pragma once

#include "application/Request.h"
#include "formats/ParameterFile.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace application {

// Why a parameter file's texts cannot go into a face's entries: the file does not read, or a
// text holds a line break, which no one-line entry can hold.
struct TFileRefusal {
    std::optional<formats::TParameterFileError> Error;
    std::string_view LineBreakKey; // when Error is empty
};

using TEntryTexts = std::vector<std::pair<std::string_view, std::string>>;

// The texts of `file` that a face has entries for (`entries`, by key), by key in the file's
// order; texts it has no entry for are left out, and left alone. A face whose
// entries are read in a separator of its own (`fixedSeparator`: the system's) gets each real
// text with the file's separator and its own trading places, so that it reads as it did where
// it was saved (and a text that did not read then does not now), and no decimal separator; a
// face that has an entry for the separator takes the file's.
std::variant<TEntryTexts, TFileRefusal> EntryTextsOf(const formats::TParameterFile& file,
                                                     std::span<const std::string_view> entries,
                                                     std::optional<char32_t> fixedSeparator);

// The parameter file a face saves for the texts `given`, read in `environmentSeparator` unless
// they name their own: what opening it gives the same texts again. Texts that make no request
// are refused, as a calculation refuses them.
std::variant<std::string, TRequestError> ParametersDocument(const TGivenTexts& given,
                                                            char32_t environmentSeparator);

// Whether `text` holds a line break of any kind: CR, LF, NEL, U+2028 or U+2029.
bool HoldsLineBreak(std::string_view text);

} // namespace application
