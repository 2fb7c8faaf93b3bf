// The integer reader against a second reading built on std::from_chars.
#include "FuzzInput.h"
#include "ramp/IntegerText.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>

namespace {

std::optional<std::int32_t> ModelReading(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    bool hex = false;
    // At most one prefix is removed, so "$x1" leaves "x1", which the digit check refuses.
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            text.remove_prefix(prefix.size());
            hex = true;
            break;
        }
    }
    const std::string_view allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Checked after sign and prefix are gone, so "-", "0x" and "+-1" are all refused.
    if (text.empty() || text.find_first_not_of(allowed) != std::string_view::npos)
        return std::nullopt;
    // For "000" the search finds nothing and min clamps to the size, leaving an empty text;
    // from_chars then fails and magnitude keeps its 0.
    text.remove_prefix(std::min(text.find_first_not_of('0'), text.size()));
    // Leading zeros don't count towards the limit, and ten decimal digits always fit the 64-bit
    // magnitude.
    if (text.size() > (hex ? 8u : 10u))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    std::from_chars(text.data(), text.data() + text.size(), magnitude, hex ? 16 : 10);
    if (hex) {
        const auto pattern = static_cast<std::uint32_t>(magnitude);
        // Negation wraps in unsigned arithmetic: "-$1" gives -1, and "-$FFFFFFFF" gives 1.
        return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
    }
    // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
    if (magnitude > (negative ? 2147483648u : 2147483647u))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Comparing the optionals checks refusals as well as values.
    if (ramp::ReadIntegerText(text) != ModelReading(text))
        std::abort();
    return 0;
}
