// The real reader accepts exactly the texts of its grammar, and reads them the same each time;
// the readers that give nothing instead of faulting agree with it.
#include "FuzzInput.h"
#include "RealText.h"
#include "ramp/CalculateRamp.h"
#include "ramp/RampTypes.h"
#include "ramp/Trim.h"
#include "ramp/Utf8.h"

#include <cstdlib>
#include <string>

namespace {

// The grammar written out again, independently: [sign] digits [sep digits] [e [sign] digits],
// with a digit or the separator before the exponent, and at most four exponent digits after
// its leading zeros (a fifth leaves a digit unread unless the value is still below 500).
bool MatchesGrammar(std::string_view text, std::string_view separator) {
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            ++at;
        return text.substr(from, at - from);
    };
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    const bool whole = !digits().empty();
    const bool point = text.substr(at).starts_with(separator);
    if (point) {
        at += separator.size();
        digits();
    }
    if (!whole && !point)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        std::string_view exponent = digits();
        // Digits are read while the exponent is below 500: what is left after that is unread.
        long value = 0;
        std::size_t read = 0;
        while (read < exponent.size() && value < 500)
            value = value * 10 + (exponent[read++] - '0');
        if (read != exponent.size())
            return false;
    }
    return at == text.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::TFuzzInput input = fuzz::ReadFuzzInput(data, size);
    const std::string& text = input.Params.HoldingTorque;
    std::string separator;
    ramp::AppendUtf8(separator, input.Separator);
    bool accepted = false;
    try {
        const auto value = ramp::ParseRealText(text, input.Separator);
        accepted = true;
        if (value.Bits().Exponent > ramp::checked::kMaxExponent ||
            ramp::checked::SignBit(value) != text.starts_with('-'))
            std::abort();
        if (ramp::ParseRealText(text, input.Separator) != value)
            std::abort();
    } catch (const ramp::ERampError& error) {
        // what() ends at the first NUL the text may hold.
        const std::string message = "'" + text + "' is not a valid floating point value";
        if (error.what() != message.substr(0, message.find('\0')))
            std::abort();
    }
    if (ramp::ReadRealValue(text, input.Separator).has_value() != accepted)
        std::abort();
    // Stored as a double, what the calculation stores or nothing where it faults.
    if (ramp::TrimBlanks(text) == text) {
        std::optional<double> stored;
        try {
            if (accepted)
                stored = ramp::checked::StoreDouble(ramp::ParseRealText(text, input.Separator));
        } catch (const ramp::ERampError& error) {
            if (error.Kind() != ramp::ERampError::TKind::Overflow) // beyond a double
                std::abort();
        }
        if (ramp::ReadRealText(text, input.Separator) != stored)
            std::abort();
    }
    // Every accepted text matches the grammar; a text that matches is refused only for a
    // value beyond the extended range, which needs a large exponent.
    const bool matches = MatchesGrammar(text, separator);
    if (accepted && !matches)
        std::abort();
    if (!accepted && matches && text.find_first_of("eE") == std::string::npos && text.size() < 4000)
        std::abort();
    return 0;
}
