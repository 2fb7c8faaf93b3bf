#pragma once

// Turns a fuzzer's bytes into a calculation's inputs: the first byte picks the decimal
// separator and an output format, the rest splits at line feeds into the eight texts, so seeds
// are readable text files.
#include "formats/Inputs.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzz {

struct TFuzzInput {
    char32_t Separator;
    std::uint8_t Choice; // free for a target to pick with
    ramp::TRampParams Params;
};

inline TFuzzInput ReadFuzzInput(const std::uint8_t* data, std::size_t size) {
    TFuzzInput input{U'.', 0, {}};
    if (size == 0)
        return input;
    static constexpr char32_t kSeparators[] = {U'.', U',', U'\u066B'};
    input.Separator = kSeparators[data[0] % 3];
    input.Choice = static_cast<std::uint8_t>(data[0] / 3);
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const formats::TInput& parameter : formats::RampTexts()) {
        const std::size_t end = rest.find('\n');
        input.Params.*parameter.Field = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    return input;
}

// Thrown by a target's sink or output to cut a long ramp short: the fuzzer's time is for many
// inputs, not for one ramp of a billion plateaus.
struct TEnough {};

} // namespace fuzz
