#include "application/Request.h"

#include "formats/DocumentParameters.h"
#include "formats/Utf8Text.h"
#include "ramp/Trim.h"

namespace application {

void TGivenTexts::Give(std::string_view key, std::string text, std::string origin) {
    // The table's own key, which lives as long as the program.
    const formats::TInput* input = formats::FindInput(key);
    texts_[input->Key] = {std::move(text), std::move(origin)};
}

const TGivenTexts::TText* TGivenTexts::Find(std::string_view key) const {
    const auto found = texts_.find(key);
    return found != texts_.end() ? &found->second : nullptr;
}

std::variant<TRequest, TRequestError> ReadRequest(const TGivenTexts& given,
                                                  char32_t environmentSeparator) {
    TRequest request;
    request.DecimalSeparator = environmentSeparator;
    using TKind = TRequestError::TKind;
    for (const formats::TInput& input : formats::Inputs()) {
        const TGivenTexts::TText* text = given.Find(input.Key);
        if (text == nullptr)
            continue;
        const auto refused = [&](TKind kind) {
            return TRequestError{kind, input.Key, {}, text->Text, text->Origin, {}};
        };
        if (text->Text.find('\0') != std::string::npos)
            return refused(TKind::NulCharacter);
        if (!input.Needs.empty() && !given.Has(input.Needs)) {
            TRequestError error = refused(TKind::Needs);
            error.Needed = formats::FindInput(input.Needs)->Key;
            return error;
        }
        // A line break (NEL and U+2028 among them) or a malformed byte in the macro would split
        // or garble every line; blanks at its ends are trimmed away anyway.
        if (input.Key == formats::kMacroKey && !formats::IsPrintable(ramp::TrimBlanks(text->Text)))
            return refused(TKind::MacroNotPrintable);
        if (!input.Apply(request, text->Text))
            return refused(TKind::NotAccepted);
    }
    // The exponential follows the model's acceleration: one given would be ignored.
    if (request.Table.Profile.value_or(ramp::TProfile::Exponential) == ramp::TProfile::Exponential)
        for (const std::string_view key : {"acceleration", "decel-acceleration"})
            if (const TGivenTexts::TText* text = given.Find(key))
                return TRequestError{.Kind = TKind::NeedsProfile,
                                     .Key = formats::FindInput(key)->Key,
                                     .Needed = "profile",
                                     .Text = text->Text,
                                     .Origin = text->Origin,
                                     .Format = {}};
    // A prescaler chosen to fit needs the width it must fit.
    if (request.Table.PrescalerChoice && !request.Table.CheckWidth) {
        const TGivenTexts::TText& prescaler = *given.Find("prescaler");
        return TRequestError{TKind::ValueNeeds, "prescaler",      "check-width",
                             prescaler.Text,    prescaler.Origin, {}};
    }
    return request;
}

TGivenTexts TextsOf(const TRequest& request) {
    TGivenTexts texts;
    for (const formats::TRecordedParameter& parameter :
         formats::RecordedParameters(request.Params, request.DecimalSeparator, request.Table))
        if (parameter.Recorded)
            texts.Give(parameter.Key, parameter.Value);
    return texts;
}

} // namespace application
