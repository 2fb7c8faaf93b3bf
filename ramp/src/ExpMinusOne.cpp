#include "ExpMinusOne.h"

#include "CheckedPortable.h"

#include <cmath>

namespace ramp {

double ExpMinusOne(double u) {
    if (std::isnan(u) || u > 710) // e^u - 1 beyond the double range: infinite
        return u > 710 ? HUGE_VAL : u;
    if (u < -50) // e^u below 2^-72
        return -1;
    if (std::fabs(u) < 0x1p-10) // the terms from u^7 on lie below 2^-60 of the sum
        return u + u * u * (0.5 + u * (1.0 / 6 + u * (1.0 / 24 + u * (1.0 / 120 + u / 720))));
    // e^u to 64 bits is off by less than 2^-54 of e^u - 1 here, and the subtraction is exact
    // or rounds far below a double's last bit.
    using namespace checked::portable;
    return StoreDouble(Sub(Exp(u), 1));
}

} // namespace ramp
