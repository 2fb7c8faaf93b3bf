#pragma once

#include "formats/TableOptions.h"
#include "ramp/RampTypes.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace formats {

// The eight texts with every one at the text an entry starts with.
ramp::TRampParams InitialRampParams();

// Everything a calculation or a document is made from: the eight texts and the options.
struct TDocumentInputs {
    ramp::TRampParams Params = InitialRampParams();
    char32_t DecimalSeparator = U'.';
    TTableOptions Table;
};

// How an input's text is read.
enum class TInputKind {
    Real,      // a real number in the decimal separator, as the calculation reads it
    Integer,   // a 32-bit integer, decimal or hexadecimal
    Name,      // taken as it is: the macro name
    Character, // one character: the decimal separator
    Choice,    // one of the words Choices lists
    Integers,  // integers as Integer reads them, ',' between them
};

// What an input changes in the outputs. Whatever changes one travels in the parameters that
// every document records, so that a document read back makes the same document.
enum TChanges : unsigned {
    kChangesRamp = 1,     // the ramp itself
    kChangesReading = 2,  // how the real texts read
    kChangesTable = 4,    // the table's columns or lines
    kChangesWarnings = 8, // the warnings
};

// A value of an input as a document records it.
struct TRecordedValue {
    std::string Value;
    bool AsGiven = true; // the user's text, which the C comment quotes; else as read
    // False for a value that only follows another (the braking table's plateau count when it
    // is the acceleration's): a reader given it would pin what the other decides.
    bool Recorded = true;
};

// One input of a calculation or a document. Its key is the command-line option and the
// parameter-file key, and upper-cased with '_' for '-' the CMake function's keyword; every
// face takes its entries, options and keywords from the table of them, Inputs().
struct TInput {
    std::string_view Key = {};
    TInputKind Kind = {};
    std::string_view Unit = {};    // empty for counts, names and characters
    std::string_view Initial = {}; // the text an entry starts with; empty when it must be given
    bool Required = {};            // must be given: it has no initial text
    std::string_view Needs = {};   // the key of an input it means nothing without, or empty
    std::string_view Choices = {}; // the words of a choice, '|' between them; of a number,
                                   // the word it takes as well
    // The quantity's symbol in formulas and comparisons, and its unit as it follows a value
    // there; empty for what is no quantity of the ramp.
    std::string_view Symbol = {};
    std::string_view UnitAfterValue = {};
    std::string_view Label = {}; // what it is, in words, as documents record it
    // The command line's usage: the value's placeholder and the option's line.
    std::string_view Placeholder = {};
    std::string_view Help = {};
    // What its value must be, in words, for a refusal; empty when any text is taken (the
    // calculation reads it, with its own faults).
    std::string_view Accepts = {};
    unsigned Changes = {}; // TChanges
    // Takes `text` into `inputs`, whose decimal separator and the inputs before this one are
    // set already (the table's order); false when the text is not what Accepts says.
    bool (*Apply)(TDocumentInputs& inputs, const std::string& text) = nullptr;
    // Its value in a document of `inputs`; nothing when it was not given.
    std::optional<TRecordedValue> (*Record)(const TDocumentInputs& inputs) = nullptr;
    // The entry text of the eight it is, or null for an option.
    std::string ramp::TRampParams::*Field = nullptr;
};

inline constexpr std::string_view kDecimalSeparatorKey = "decimal-separator";
inline constexpr std::string_view kMacroKey = "macro";

// Every input, in the order documents record them and options are applied: the eight texts in
// the window's order, then the options.
std::span<const TInput> Inputs();
const TInput* FindInput(std::string_view key);

// The eight texts, in the window's order.
std::span<const TInput> RampTexts();
// The options that shape the ramp itself (the profile, the start speed, the acceleration), in
// the table's order: a face offers them beside its entries.
std::span<const TInput> ShapeOptions();

// The keys of the texts a calculation of `inputs` needs and finds blank, in the order the
// calculation reads them: the seven numeric texts, then the braking table's own.
std::vector<std::string_view> MissingTexts(const TDocumentInputs& inputs);

} // namespace formats
