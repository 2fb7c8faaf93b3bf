#include "ramp/DecimalSeparator.h"

#include <atomic>
#include <langinfo.h>
#include <locale.h>

namespace ramp {

namespace {

// Asks the environment's locale without touching the process's global one.
char EnvironmentSeparator() {
    const locale_t environment = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (environment == static_cast<locale_t>(nullptr))
        return '.';
    const char separator = SeparatorFromLocaleText(nl_langinfo_l(RADIXCHAR, environment));
    freelocale(environment);
    return separator;
}

std::atomic<char>& Setting() {
    static std::atomic<char> separator{EnvironmentSeparator()};
    return separator;
}

} // namespace

char SeparatorFromLocaleText(std::string_view decimalPoint) {
    if (decimalPoint.size() == 1 && static_cast<unsigned char>(decimalPoint[0]) > 0x20 &&
        static_cast<unsigned char>(decimalPoint[0]) < 0x7F)
        return decimalPoint[0];
    return '.';
}

char DecimalSeparator() {
    return Setting().load(std::memory_order_relaxed);
}

void SetDecimalSeparator(char separator) {
    Setting().store(separator, std::memory_order_relaxed);
}

} // namespace ramp
