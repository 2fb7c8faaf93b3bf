#pragma once

// Every arithmetic this build can compile, for tests that hold them to one reference: the
// portable one always, the x87 one where long double is the 80-bit type. An operation's outcome
// is its result's bits or the fault it raised, so that results and faults compare alike.

#include "CheckedPortable.h"
#include "ExtendedBits.h"
#include "MpfrExtended.h"
#include "ramp/RampTypes.h"

#if defined(TARVIK_HAVE_X87)
#include "CheckedX87.h"
#endif

#include <cinttypes>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace arithmetics {

using ramp::checked::TExtendedBits;
using ramp::checked::TFault;

template <typename... Extended> struct TList {
    // Calls visit.template operator()<Extended>() for each arithmetic's value type.
    template <typename Visit> static void ForEach(Visit visit) {
        (visit.template operator()<Extended>(), ...);
    }
};

#if defined(TARVIK_HAVE_X87)
using TAll = TList<ramp::checked::portable::Extended, ramp::checked::x87::Extended>;
#else
using TAll = TList<ramp::checked::portable::Extended>;
#endif

template <typename Extended> const char* Name() {
#if defined(TARVIK_HAVE_X87)
    if constexpr (std::is_same_v<Extended, ramp::checked::x87::Extended>)
        return "x87";
#endif
    return "portable";
}

// A divisor of the arithmetic that many divisions share.
template <typename Extended> auto FixedDivisor(Extended divisor) {
#if defined(TARVIK_HAVE_X87)
    if constexpr (std::is_same_v<Extended, ramp::checked::x87::Extended>)
        return ramp::checked::x87::TFixedDivisor(divisor);
    else
        return ramp::checked::portable::TFixedDivisor(divisor);
#else
    return ramp::checked::portable::TFixedDivisor(divisor);
#endif
}

// A result's bits, or the fault that took its place.
using TOutcome = std::variant<TExtendedBits, TFault>;

template <typename Operation> TOutcome Outcome(Operation operation) {
    try {
        return operation();
    } catch (const ramp::ERampError& e) {
        return e.Kind();
    }
}

// What MPFR's `operation(result)` rounds to in the extended format, an overflow as the fault.
template <typename Operation> TOutcome MpfrOutcome(Operation operation) {
    const std::optional<TExtendedBits> bits = ramp::checked::RoundedByMpfr(operation);
    if (!bits)
        return TFault::Overflow;
    return *bits;
}

// e^x and ln x at 64 bits, as MPFR rounds them.
inline TOutcome MpfrExp(TExtendedBits x) {
    return MpfrOutcome([x](mpfr_ptr r) {
        MPFR_DECL_INIT(argument, 64);
        ramp::checked::SetMpfr(argument, x);
        return mpfr_exp(r, argument, MPFR_RNDN);
    });
}

inline TOutcome MpfrLn(TExtendedBits x) {
    if (x.Significand == 0)
        return TFault::DivisionByZero;
    if (x.Negative)
        return TFault::InvalidOperation;
    return MpfrOutcome([x](mpfr_ptr r) {
        MPFR_DECL_INIT(argument, 64);
        ramp::checked::SetMpfr(argument, x);
        return mpfr_log(r, argument, MPFR_RNDN);
    });
}

inline std::string Text(TExtendedBits x) {
    char text[64];
    std::snprintf(text, sizeof text, "{%s, %" PRId32 ", 0x%016" PRIX64 "}",
                  x.Negative ? "true" : "false", x.Exponent, x.Significand);
    return text;
}

} // namespace arithmetics

// For the tests' messages.
namespace ramp::checked {

inline std::ostream& operator<<(std::ostream& out, const TExtendedBits& x) {
    return out << arithmetics::Text(x);
}

} // namespace ramp::checked

namespace ramp {

inline std::ostream& operator<<(std::ostream& out, ERampError::TKind fault) {
    using TKind = ERampError::TKind;
    return out << (fault == TKind::Overflow           ? "Overflow"
                   : fault == TKind::DivisionByZero   ? "DivisionByZero"
                   : fault == TKind::InvalidOperation ? "InvalidOperation"
                                                      : "another fault");
}

} // namespace ramp
