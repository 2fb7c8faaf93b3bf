#include "ramp/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

namespace ramp {

char32_t EnvironmentDecimalSeparator() {
    // Asks the environment's locale without touching the process's global one.
    const locale_t environment = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (environment == static_cast<locale_t>(nullptr))
        return U'.';
    const char32_t separator = SeparatorFromLocaleText(nl_langinfo_l(RADIXCHAR, environment));
    freelocale(environment);
    return separator;
}

} // namespace ramp
