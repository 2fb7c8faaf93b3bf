#include "ExpMinusOne.h"

#include "CheckedPortable.h"
#include "ramp/RampTypes.h"

#include <cmath>

namespace ramp {

double ExpMinusOne(double u) {
    if (std::isnan(u) || u == 0) // ±0 keeps its sign
        return u;
    if (u < -50) // e^u below 2^-72, and -∞
        return -1;
    if (u > 710) // e^u - 1 beyond the double range, and +∞
        return HUGE_VAL;
    // In the extended arithmetic, 11 bits finer than the double the result is rounded to once.
    using namespace checked::portable;
    if (std::fabs(u) >= 0x1p-4) { // e^u to 64 bits is off by at most 2^-60 of e^u - 1 here
        try {
            return StoreDouble(Sub(Exp(u), 1));
        } catch (const ERampError&) { // beyond the double range, from 709.78 on
            return HUGE_VAL;
        }
    }
    // The series, nested: u (1 + u/2 (1 + u/3 (1 + ... (1 + u/11)))); the first term left out
    // lies below 2^-65 of the sum.
    Extended nested = 0;
    for (int n = 11; n >= 2; --n)
        nested = Mul(Div(u, n), Sub(1, -nested));
    return StoreDouble(Mul(u, Sub(1, -nested)));
}

} // namespace ramp
