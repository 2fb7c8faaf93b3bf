#pragma once

#include "formats/Inputs.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace application {

// What a calculation or a document is made of: the eight texts, the decimal separator they are
// read in, and the options, each as the table of inputs reads it.
using TRequest = formats::TDocumentInputs;

// The texts a face was given for one request, by input key: the window's entries and dialogs,
// the page's entries, options and link, a command line with its parameter files. A later text
// of a key replaces an earlier one. `Origin` says where a text came from (a parameter file's
// name, say), for the faces that name it.
class TGivenTexts {
public:
    struct TText {
        std::string Text;
        std::string Origin;
    };

    // `key` must be one of the table's; a face gives no other.
    void Give(std::string_view key, std::string text, std::string origin = {});
    const TText* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

private:
    std::map<std::string_view, TText> texts_;
};

// Why given texts make no request: the facts, which each face words in its own language.
struct TRequestError {
    enum class TKind {
        NotAccepted,       // the text of Key is not what the input accepts
        Needs,             // Key means nothing without Needed, which was not given
        ValueNeeds,        // the value Text of Key means nothing without Needed, not given
        NulCharacter,      // the text of Key holds U+0000, which no text of an input may
        MacroNotPrintable, // the macro name holds a control character or malformed UTF-8
        FormatNeedsTimer,  // the document of Format lists timer ticks, and no clock was given
        NeedsProfile,      // Key, an acceleration, means nothing to the exponential profile
    };
    TKind Kind;
    std::string_view Key;
    std::string_view Needed;
    std::string Text;   // the text refused, as given
    std::string Origin; // where it came from
    std::string_view Format;
};

// Reads `given` by the table of inputs, in its order: each text checked as its input accepts
// it, after the decimal separator it is read in (`environment`'s, unless one is given).
std::variant<TRequest, TRequestError> ReadRequest(const TGivenTexts& given,
                                                  char32_t environmentSeparator);

// The texts of `request` as a parameter file records them, by key: what reading them gives the
// same request again.
TGivenTexts TextsOf(const TRequest& request);

} // namespace application
