// The parameter-file reader takes any bytes: it gives texts of known keys, each once, as
// well-formed UTF-8 without NUL, with a usable decimal separator, or a fault with a message;
// and the texts it gives, written as a parameter file, read back the same. The first byte says
// whether the rest is the whole file or only its beginning.
#include "cli/Messages.h"
#include "formats/Inputs.h"
#include "formats/DocumentParameters.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

bool WellFormed(std::string_view text) {
    for (std::size_t length; !text.empty(); text.remove_prefix(length))
        if ((length = ramp::Utf8SequenceLength(text)) == 0)
            return false;
    return true;
}

// The texts as a parameter file holds them.
std::string Written(const std::vector<std::pair<std::string_view, std::string>>& texts) {
    std::string file = "{";
    for (const auto& [key, value] : texts) {
        file += file.size() == 1 ? "\"" : ",\"";
        file += key;
        file += "\":\"";
        formats::AppendJsonString(file, value);
        file += '"';
    }
    return file + "}";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const bool whole = data[0] % 2 == 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const formats::TParameterFile file = formats::ParseParameterDocument(bytes, whole);
    if (file.Error) {
        if (!file.Texts.empty() || cli::ParameterFileText(*file.Error).empty())
            std::abort();
        return 0;
    }
    const auto keys = formats::ParameterKeys();
    for (std::size_t i = 0; i < file.Texts.size(); ++i) {
        const std::string_view key = file.Texts[i].first;
        const std::string& value = file.Texts[i].second;
        if (std::find(keys.begin(), keys.end(), key) == keys.end() ||
            std::any_of(file.Texts.begin(), file.Texts.begin() + static_cast<std::ptrdiff_t>(i),
                        [&](const auto& earlier) { return earlier.first == key; }) ||
            value.find('\0') != std::string::npos || !WellFormed(value) ||
            (key == formats::kDecimalSeparatorKey && !formats::UsableDecimalSeparator(value)))
            std::abort();
    }
    if (formats::ParseParameterDocument(Written(file.Texts)).Texts != file.Texts)
        std::abort();
    return 0;
}
