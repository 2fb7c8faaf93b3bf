#pragma once

// e^x and ln x rounded to nearest, ties to even, at the 64-bit significand, over the whole
// extended range with its denormals, and the reading of decimal text: the functions both
// arithmetics share, so that every machine and build gives the same bits.

#include "ExtendedBits.h"

#include <optional>
#include <string>

namespace ramp::checked {

// e^x; Overflow beyond the largest value, 0 or a denormal (no fault) below the smallest normal.
TExtendedBits CorrectlyRoundedExp(TExtendedBits x);

// ln x; DivisionByZero for ±0, InvalidOperation for a negative x.
TExtendedBits CorrectlyRoundedLn(TExtendedBits x);

// "digits.digits(e|e-)digits", correctly rounded; nothing beyond the extended range.
std::optional<TExtendedBits> ReadDecimalBits(const std::string& text);

} // namespace ramp::checked
