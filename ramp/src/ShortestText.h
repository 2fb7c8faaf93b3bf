#pragma once

#include <string>

namespace ramp {

// The fewest significant digits that read back as `value` (finite), laid out as %.17g lays them
// out (plain from 1e-4 up to below 1e17, d.ddde±XX beyond): the same text on every build and in
// every locale, whatever its C library prints.
std::string ShortestText(double value);

} // namespace ramp
