// Writes the page's module of inputs from the tables that every front end takes them from: the
// eight texts in the window's order, with their symbols and initial texts, then the options a
// document records, in the order they are applied.
#include "formats/Inputs.h"
#include "formats/Utf8Text.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

void AppendField(std::string& out, std::string_view name, std::string_view text) {
    out.append("\"").append(name).append("\":\"");
    formats::AppendJsonString(out, text);
    out += '"';
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::string out = "// Written by the build from tarvik-ramp's tables of inputs.\n"
                      "export const ENTRIES = [\n";
    for (const formats::TInput& parameter : formats::RampTexts()) {
        out += "    {";
        AppendField(out, "key", parameter.Key);
        out += ", ";
        AppendField(out, "symbol", parameter.Symbol);
        out += ", ";
        AppendField(out, "unitAfterValue", parameter.UnitAfterValue);
        out += ", ";
        AppendField(out, "initial", parameter.Initial);
        out += "},\n";
    }
    out += "];\nexport const OPTIONS = [\n";
    for (const formats::TInput& option : formats::Inputs().subspan(formats::RampTexts().size())) {
        out += "    {";
        AppendField(out, "key", option.Key);
        out += "},\n";
    }
    out += "];\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    return file.flush() ? 0 : 1;
}
