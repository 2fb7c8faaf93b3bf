#pragma once

#include "formats/TableOptions.h"
#include "ramp/RampParameters.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace formats {

// Everything a document is made from: the eight texts and the options below.
struct TDocumentInputs {
    ramp::TRampParams Params = ramp::InitialRampParams();
    char32_t DecimalSeparator = U'.';
    TTableOptions Table;
};

// What an option changes in the outputs. Whatever changes one travels in the parameters that
// every document records, so that a document read back makes the same document.
enum TChanges : unsigned {
    kChangesReading = 1,  // how the real texts read
    kChangesTable = 2,    // the table's columns or lines
    kChangesWarnings = 4, // the warnings
};

// A value of an option as a document records it.
struct TRecordedValue {
    std::string Value;
    bool AsGiven = true; // the user's text, which the C comment quotes; else as read
    // False for a value that only follows another (the braking table's plateau count when it
    // is the acceleration's): a reader given it would pin what the other decides.
    bool Recorded = true;
};

// An input of a document besides the eight entry texts. Its key is the command-line option and
// the parameter-file key; upper-cased with '_' for '-', the CMake function's keyword.
struct TDocumentOption {
    std::string_view Key;
    std::string_view Label;       // what it is, in words
    std::string_view Unit;        // empty for counts, names and characters
    std::string_view Placeholder; // its value in the usage
    std::string_view Help;        // its line in the usage
    // What its value must be, in words, for a refusal; empty when any text is taken (the
    // calculation reads it, with its own faults).
    std::string_view Accepts;
    std::string_view Needs; // the key of an option it means nothing without, or empty
    unsigned Changes;       // TChanges
    // Takes `text` into `inputs`, whose decimal separator and the options before this one are
    // set already (the table's order); false when the text is not what Accepts says.
    bool (*Apply)(TDocumentInputs& inputs, const std::string& text);
    // Its value in a document of `inputs`; nothing when it was not given.
    std::optional<TRecordedValue> (*Record)(const TDocumentInputs& inputs);
};

inline constexpr std::string_view kDecimalSeparatorKey = "decimal-separator";

// Every option, in the order documents record them and the options are applied.
std::span<const TDocumentOption> DocumentOptions();

// The decimal separator that `text` names when it is one printable character other than a
// digit, a sign or an exponent letter (which would make texts ambiguous); nothing otherwise.
std::optional<char32_t> UsableDecimalSeparator(std::string_view text);

} // namespace formats
