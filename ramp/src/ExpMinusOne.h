#pragma once

namespace ramp {

// e^u - 1 rounded to double, the same on every machine (libm's expm1 is not: its last bits
// differ between C libraries and processors). Within 0.51 units in the last place, also where
// u is so small that e^u - 1 would cancel.
double ExpMinusOne(double u);

} // namespace ramp
