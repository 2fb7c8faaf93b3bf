// Under node, which hands the program no locales: emscripten's C library has none, and its
// environment is not node's. The locale is named as the C library names it, by the first of
// LC_ALL, LC_NUMERIC and LANG that is set and not empty, and its decimal separator is the one
// node's ICU knows for it (EnvironmentDecimalSeparatorNode.js), where the native build reads the
// machine's locale data. The two disagree for a few dozen locales (ar_EG: "." in glibc's data,
// U+066B in ICU's; es_PE: "," against "."), glibc has locales ICU lacks, which read "." here,
// and a locale the machine has not built reads "." natively, but here what ICU says of it.
#include "ramp/DecimalSeparator.h"

extern "C" void EnvironmentDecimalPoint(char* buffer, int size);

namespace ramp {

char32_t EnvironmentDecimalSeparator() {
    char decimalPoint[16] = "";
    EnvironmentDecimalPoint(decimalPoint, sizeof decimalPoint);
    return SeparatorFromLocaleText(decimalPoint);
}

} // namespace ramp
