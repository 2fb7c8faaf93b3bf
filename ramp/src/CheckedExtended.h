#pragma once

// Extended-precision arithmetic in which every operation checks its own operands and result,
// so the first invalid operation, division by zero or overflow raises ERampError exactly where
// it happens, whatever the optimiser does with the floating-point status flags. Operands are
// always finite: every value entering a calculation comes through one of these checks.
//
// Two arithmetics give the same bits for every operation: the x87 80-bit long double where the
// processor has it (CheckedX87.h), and a portable one on integers everywhere (CheckedPortable.h).
// e^x, ln x and the reading of decimal text are one implementation, correctly rounded, that
// both share (CorrectlyRounded.h). The build chooses one: TARVIK_ARITHMETIC_PORTABLE.

#include "CorrectlyRounded.h"
#include "ExtendedBits.h"

#include <cstdint>
#include <optional>
#include <string>

#if defined(TARVIK_ARITHMETIC_PORTABLE)
#include "CheckedPortable.h"
namespace ramp::checked {
using namespace portable;
}
#else
#include "CheckedX87.h"
namespace ramp::checked {
using namespace x87;
}
#endif

namespace ramp::checked {

inline const Extended kPi = Extended::FromBits(kPiBits);

// Reads "digits.digits(e|e-)digits" correctly rounded; empty beyond the extended range.
inline std::optional<Extended> ReadDecimal(const std::string& text) {
    const std::optional<TExtendedBits> bits = ReadDecimalBits(text);
    if (!bits)
        return std::nullopt;
    return Extended::FromBits(*bits);
}

// The low 32 bits of `value` as a signed value; `wrapped` is set when they are not all of it.
inline std::int32_t Low32(std::int64_t value, bool& wrapped) {
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    wrapped = wrapped || low != value;
    return low;
}

} // namespace ramp::checked
