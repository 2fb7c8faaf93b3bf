// Writes the page's module of inputs from the table that every face takes them from, in its
// order: the eight texts in the window's order, then the options. Each with its kind, initial
// text, the input it needs and a choice's words, and its name and unit in every language.
#include "application/Wording.h"
#include "formats/Inputs.h"
#include "formats/Utf8Text.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using application::TLanguage;

// The quotes are added here because AppendJsonString writes only what goes between them.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    formats::AppendJsonString(out, text);
    out += '"';
}

// `name` goes out as it stands, unescaped, so it must be a plain word. No comma is written: the
// caller puts one between two fields.
void AppendField(std::string& out, std::string_view name, std::string_view text) {
    out.append("\"").append(name).append("\":");
    AppendString(out, text);
}

std::string_view KindName(formats::TInputKind kind) {
    switch (kind) {
    case formats::TInputKind::Real:
        return "real";
    case formats::TInputKind::Integer:
        return "integer";
    case formats::TInputKind::Integers:
        return "integers";
    case formats::TInputKind::Name:
        return "name";
    case formats::TInputKind::Character:
        return "character";
    case formats::TInputKind::Choice:
        return "choice";
    }
    // Reached only by a value outside the cases above, as each of them returns.
    return "name";
}

// {"zh": ..., "en": ...} of what `words` says in each language.
template <typename TWords>
void AppendLanguages(std::string& out, std::string_view name, TWords words) {
    out.append("\"").append(name).append("\":{");
    AppendField(out, "zh", words(TLanguage::Chinese));
    out += ',';
    AppendField(out, "en", words(TLanguage::English));
    out += '}';
}

} // namespace

// Exits with 2 for a wrong argument count, 1 when the module can't be written and 0 once it is.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::string out = "// Written by the build from the table of inputs.\n"
                      "export const INPUTS = [\n";
    for (const formats::TInput& input : formats::Inputs()) {
        out += "    {";
        AppendField(out, "key", input.Key);
        out += ',';
        AppendField(out, "kind", KindName(input.Kind));
        out += ',';
        AppendField(out, "initial", input.Initial);
        out += ',';
        AppendField(out, "needs", input.Needs);
        out += ",\"ramp\":";
        // True for a text of the ramp, false for an option, which has no Field.
        out += input.Field != nullptr ? "true" : "false";
        out += ",\"choices\":[";
        std::string_view choices = input.Choices;
        // Takes one word off the front each pass: "a|b" gives "a" and leaves "b", then finds no
        // bar, gives "b" and leaves nothing. An input with no choices gets an empty array.
        for (bool first = true; !choices.empty(); first = false) {
            const std::size_t bar = choices.find('|');
            const std::string_view word = choices.substr(0, bar);
            out += first ? "{" : ",{";
            AppendField(out, "value", word);
            out += ',';
            AppendLanguages(out, "name", [&](TLanguage language) {
                return application::ChoiceName(input.Key, word, language);
            });
            out += '}';
            // The last word needs its own case: npos + 1 wraps to 0, so substr would give the same
            // word again without end.
            choices = bar == std::string_view::npos ? std::string_view() : choices.substr(bar + 1);
        }
        out += "],";
        AppendLanguages(out, "name", [&](TLanguage language) {
            return application::InputName(input.Key, language);
        });
        out += ',';
        AppendLanguages(out, "unit", [&](TLanguage language) {
            return application::InputUnit(input.Key, language);
        });
        // The comma after the last entry is valid in a JavaScript array.
        out += "},\n";
    }
    out += "];\n";
    // Binary keeps each "\n" a single byte on Windows too.
    std::ofstream file(argv[1], std::ios::binary);
    file << out;
    // Flushing first brings out a late write error; a failed open also ends here, as the stream
    // stays failed.
    return file.flush() ? 0 : 1;
}
