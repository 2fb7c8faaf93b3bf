// Writes the page's catalogue of texts, every language's, from the catalogues the window takes
// its texts from: {zh: {name: text}, en: {...}}, named as TextName names them.
#include "application/Texts.h"
#include "formats/Utf8Text.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::string out = "// Written by the build from the catalogues of texts.\n"
                      "export const TEXTS = {\n";
    for (const application::TLanguage language :
         {application::TLanguage::Chinese, application::TLanguage::English}) {
        out.append("    ").append(application::LanguageName(language)).append(": {\n");
        for (std::size_t i = 0; i < application::kTextCount; ++i) {
            const auto text = static_cast<application::TText>(i);
            out.append("        ").append(application::TextName(text)).append(": \"");
            formats::AppendJsonString(out, application::Text(text, language));
            out += "\",\n";
        }
        out += "    },\n";
    }
    out += "};\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    return file.flush() ? 0 : 1;
}
