#include "ramp/DecimalSeparator.h"
#include "ramp/WideText.h"

#include <iterator>
#include <windows.h>

namespace ramp {

char32_t EnvironmentDecimalSeparator() {
    // The user's regional settings: the separator is at most three characters.
    wchar_t separator[8];
    const int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                     static_cast<int>(std::size(separator)));
    if (size <= 1)
        return U'.';
    return SeparatorFromLocaleText(Utf8FromWide({separator, static_cast<std::size_t>(size - 1)}));
}

} // namespace ramp
