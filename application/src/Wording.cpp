/*
 * Words the program's results for a reader in one language: input names and units, ramp warnings,
 * faults, refused requests and the box that reports an outcome. The functions share one pattern: a
 * kind or key selects a TText, Text fetches its words in the language, and Format fills in the
 * figures, with decimals written using the caller's separator. OutcomeBox sits on top and hands
 * each kind of outcome to the function that words it, while WarningText is called separately for
 * each warning. The order of the values passed to Format is a contract with the patterns in every
 * language.
 */
#include "application/Wording.h"

#include "application/NumberText.h"
#include "formats/Utf8Text.h"
#include "ramp/FaultMessage.h"

#include <algorithm>
#include <string>

namespace application {

namespace {

// One row of the input table. In the rows below at most one of Unit and Symbol is filled, and
// InputUnit looks at Unit first.
struct TInputTexts {
    // The input's language-independent key, compared exactly by FindTexts.
    std::string_view Key;
    TText Name;
    std::optional<TText> Unit; // a unit in words of the language
    std::string_view Symbol;   // a unit every language writes alike
    // Wording of the values the input takes, shown when a request's value is not accepted. It is
    // set only for some inputs; without it RequestErrorText leaves that part of the message blank.
    std::optional<TText> Accepts;
};

// Every input of the table, as the faces name it.
constexpr TInputTexts kInputTexts[] = {
    {"holding", TText::LabelHolding, {}, "mNm", {}},
    {"detent", TText::LabelDetent, {}, "mNm", {}},
    {"step-angle", TText::LabelStepAngle, TText::UnitDegrees, "", {}},
    {"frequency", TText::LabelFrequency, {}, "Hz", {}},
    {"time-constant", TText::LabelTimeConstant, {}, "s", {}},
    {"plateaus", TText::LabelPlateaus, {}, "", {}},
    {"microsteps", TText::LabelMicrosteps, {}, "", {}},
    {"macro", TText::LabelMacro, {}, "", {}},
    {"decimal-separator", TText::LabelSeparator, {}, "", TText::AcceptsSeparator},
    {"profile", TText::LabelProfile, {}, "", TText::AcceptsProfile},
    {"start-speed", TText::LabelStartSpeed, {}, "Hz", {}},
    {"acceleration", TText::LabelAcceleration, {}, "Hz/s", {}},
    {"timer-clock", TText::LabelClock, {}, "Hz", TText::AcceptsClock},
    {"prescaler", TText::LabelPrescaler, {}, "", TText::AcceptsPrescaler},
    {"prescalers", TText::LabelPrescalers, {}, "", TText::AcceptsPrescalers},
    {"reload", TText::ReloadLabel, {}, "", TText::AcceptsReload},
    {"decel-time-constant", TText::LabelDecelTimeConstant, {}, "s", {}},
    {"decel-plateaus", TText::LabelDecelPlateaus, {}, "", {}},
    {"stop-speed", TText::LabelStopSpeed, {}, "Hz", {}},
    {"decel-acceleration", TText::LabelDecelAcceleration, {}, "Hz/s", {}},
    {"check-width", TText::LabelCheckWidth, TText::UnitBits, "", TText::AcceptsWidth},
};

// A linear search, which suits a table this small. The result points into the constant table, so
// it is never freed and stays valid; null means the key has no row, and the callers here each have
// their own answer to that.
const TInputTexts* FindTexts(std::string_view key) {
    const auto found = std::find_if(std::begin(kInputTexts), std::end(kInputTexts),
                                    [key](const TInputTexts& texts) { return texts.Key == key; });
    return found != std::end(kInputTexts) ? found : nullptr;
}

// Writes whole numbers in plain digits with a leading minus where needed, without grouping or any
// decimal separator. Fractional figures go through TNumberText instead.
std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// Names the table column a warning is about. The reload setting matters for the Ticks column
// alone, which is worded as a top when the reload is Top and as ticks otherwise.
TText FieldText(formats::TRampWarning::TField field, formats::TReload reload) {
    switch (field) {
    case formats::TRampWarning::TField::Speed:
        return TText::FieldSpeed;
    case formats::TRampWarning::TField::StepCount:
        return TText::FieldStepCount;
    case formats::TRampWarning::TField::Ticks:
        return reload == formats::TReload::Top ? TText::FieldTop : TText::FieldTicks;
    }
    // Reached only by a value outside the three enumerators; it keeps the function from ending
    // without a result.
    return TText::FieldSpeed;
}

// Copies the words into a string of their own, for places that return or extend a std::string.
std::string Words(TText text, TLanguage language) {
    return std::string(Text(text, language));
}

} // namespace

// An unknown key is returned as its own name, so a message can still point at the input. In that
// case the view refers to the caller's characters and lives no longer than they do.
std::string_view InputName(std::string_view key, TLanguage language) {
    const TInputTexts* texts = FindTexts(key);
    return texts != nullptr ? Text(texts->Name, language) : key;
}

// Names one choice of an input in words. The key has to match as well as the word, since a word
// has a meaning only within its input. A pair that is not listed falls back to the word itself, as
// a view of the caller's characters.
std::string_view ChoiceName(std::string_view key, std::string_view word, TLanguage language) {
    struct TChoiceName {
        std::string_view Key, Word;
        TText Name;
    };
    static constexpr TChoiceName kNames[] = {
        {"profile", "exponential", TText::ProfileExponential},
        {"profile", "linear", TText::ProfileLinear},
        {"profile", "s-curve", TText::ProfileSCurve},
        {"reload", "period", TText::ReloadPeriod},
        {"reload", "top", TText::ReloadTop},
    };
    for (const TChoiceName& name : kNames)
        if (name.Key == key && name.Word == word)
            return Text(name.Name, language);
    return word;
}

std::string_view InputUnit(std::string_view key, TLanguage language) {
    const TInputTexts* texts = FindTexts(key);
    if (texts == nullptr)
        return {};
    // The worded unit wins where there is one: "step-angle" gives the language's word for degrees,
    // while "frequency" gives "Hz" in every language.
    return texts->Unit ? Text(*texts->Unit, language) : texts->Symbol;
}

// Builds the heading, adds the braking words for the deceleration table, then appends the sentence
// for the warning's kind. Each kind reads only its own members of the warning, so those must be
// filled for that kind.
std::string WarningText(const formats::TRampWarning& warning, TLanguage language,
                        char32_t separator) {
    using TKind = formats::TRampWarning::TKind;
    std::string head = Words(TText::WarningHeading, language);
    if (warning.Table == formats::TTable::Deceleration)
        head += Text(TText::WarningBraking, language);
    // Shared by the kinds whose pattern takes the count as %1 and the plateau as %2. It captures
    // head by reference and so sees the braking words added above. The strings from Number are
    // temporaries, but they last until the whole expression ends, which keeps the views passed to
    // Format valid.
    const auto counted = [&](TText text) {
        return head +
               Format(Text(text, language), {Number(warning.Count), Number(warning.Plateau)});
    };
    const TNumberText number(separator);
    const bool top = warning.Reload == formats::TReload::Top;
    switch (warning.Kind) {
    case TKind::Wrapped:
        return counted(TText::WarningWrapped);
    case TKind::Negative:
        return counted(top ? TText::WarningNegativeTop : TText::WarningNegative);
    case TKind::ZeroSteps:
        return counted(TText::WarningZeroSteps);
    case TKind::NoTicks:
        return counted(TText::WarningNoTicks);
    case TKind::ZeroTicks:
        // A top of 0 is a period of 1 tick: what the timer cannot run is a period of none.
        return counted(top ? TText::WarningZeroPeriod : TText::WarningZeroTicks);
    case TKind::NoPlateaus:
        return head + Format(Text(TText::WarningNoPlateaus, language), {Number(warning.Value)});
    case TKind::BelowTarget:
        // A negative target gets its own wording; zero and above use the ordinary one. Both
        // patterns receive the last speed as %1 and the target as %2.
        return head + Format(Text(warning.Target < 0 ? TText::WarningShortOfTarget
                                                     : TText::WarningBelowTarget,
                                  language),
                             {Number(warning.LastSpeed), number.Exact(warning.Target)});
    case TKind::TooWide:
        return head + Format(Text(TText::WarningTooWide, language),
                             {Number(warning.Plateau),
                              Text(FieldText(warning.Field, warning.Reload), language),
                              Number(warning.Value), Number(warning.Width)});
    // Here the values run count, width, plateau, unlike the order in counted, so this kind cannot
    // use that helper.
    case TKind::MoreTooWide:
        return head +
               Format(Text(TText::WarningMoreTooWide, language),
                      {Number(warning.Count), Number(warning.Width), Number(warning.Plateau)});
    case TKind::BeyondModel: {
        // Either acceleration may be absent, and then the word for undefined stands in its place
        // instead of a number.
        const auto acceleration = [&](std::optional<double> value) {
            return value ? number.Quantity(*value) : Words(TText::Undefined, language);
        };
        return head + Format(Text(TText::WarningBeyondModel, language),
                             {Number(warning.Plateau), acceleration(warning.Asked),
                              acceleration(warning.Allowed), number.Quantity(warning.Speed)});
    }
    }
    // Only a kind outside the enumerators ends up here, and it yields the heading alone.
    return head;
}

// Words a calculation fault, with the table deciding whether the text speaks of stopping or
// starting. The tests go from the particular to the general: the start speed kind first, then a
// refusal that carries both a limit and a running frequency, and last one that shows just the
// refused value.
std::string FaultText(const ramp::ERampError& fault, formats::TTable table, TLanguage language,
                      char32_t separator) {
    // The calculation's messages read alike in every language: they are the tool's own words,
    // but for the refusals, which their figures word.
    const std::optional<ramp::TRefusal>& refusal = fault.Refusal();
    if (!refusal)
        return ramp::ShownMessage(fault);
    const bool braking = table == formats::TTable::Deceleration;
    const TNumberText number(separator);
    // Must precede the test on the frequencies, or a speed refusal that carries both would be
    // worded as an acceleration. A missing running frequency is shown as 0 here.
    if (fault.Kind() == ramp::ERampError::TKind::StartSpeedOutOfRange)
        return Format(
            Text(braking ? TText::FaultStopSpeed : TText::FaultStartSpeed, language),
            {number.Exact(refusal->Value), number.Exact(refusal->RunningFrequency.value_or(0))});
    if (refusal->LimitFrequency && refusal->RunningFrequency)
        return Format(
            Text(braking ? TText::FaultModelDecelAcceleration : TText::FaultModelAcceleration,
                 language),
            {number.Exact(refusal->Value), number.Exact(*refusal->LimitFrequency),
             number.Exact(*refusal->RunningFrequency)});
    return Format(
        Text(braking ? TText::FaultDecelAcceleration : TText::FaultAcceleration, language),
        {number.Exact(refusal->Value)});
}

// Fills one pattern for both tables: %2 receives the braking prefix for the deceleration table and
// nothing for the other. A refusal without a value is one whose figure is worded as beyond 64
// bits, so that phrase takes the number's place as %4.
std::string PrescalerRefusalText(const formats::TPrescalerRefusal& refusal, TLanguage language) {
    const std::string braking = refusal.Table == formats::TTable::Deceleration
                                    ? Words(TText::BrakingTablePrefix, language)
                                    : std::string();
    const std::string value =
        refusal.Value ? Number(*refusal.Value) : Words(TText::BeyondSixtyFourBits, language);
    return ramp::WithClosingFullStop(
        Format(Text(TText::PrescalerNoneFits, language),
               {Number(refusal.Prescaler), braking, Number(refusal.Plateau), value,
                Number(refusal.Width)}));
}

// Joins the names in the order of the keys, keeping duplicates. The separator goes in only once
// something has been written, so there is none before the first name or after the last: three keys
// give two separators.
std::string IncompleteDetail(std::span<const std::string_view> missingKeys, TLanguage language) {
    std::string names;
    for (const std::string_view key : missingKeys) {
        if (!names.empty())
            names += Text(TText::NameSeparator, language);
        names += InputName(key, language);
    }
    return Format(Text(TText::IncompleteDetail, language), {names});
}

// Words the advice that goes with a fault. Only the frequency hint contains a figure and uses the
// separator; for the two missing entries, the hint's key decides whether the braking table's input
// or the ordinary one is named.
std::string HintText(const TFaultHint& hint, TLanguage language, char32_t separator) {
    switch (hint.Kind) {
    case TFaultHint::TKind::FrequencyAtLimit:
        return Format(Text(TText::HintFrequency, language),
                      {TNumberText(separator).Quantity(hint.Limit)});
    case TFaultHint::TKind::NoStepAngle:
        return Words(TText::HintNoStepAngle, language);
    // The braking table's own entries, when its texts faulted.
    case TFaultHint::TKind::NoTimeConstant:
        return Words(hint.Key == "decel-time-constant" ? TText::HintNoDecelTimeConstant
                                                       : TText::HintNoTimeConstant,
                     language);
    case TFaultHint::TKind::NoPlateaus:
        return Words(hint.Key == "decel-plateaus" ? TText::HintNoDecelPlateaus
                                                  : TText::HintNoPlateaus,
                     language);
    }
    return {};
}

std::string RequestErrorText(const TRequestError& error, TLanguage language) {
    using TKind = TRequestError::TKind;
    // Worked out before the switch because most kinds use it. A key without a row shows up as the
    // key itself.
    const std::string_view name = InputName(error.Key, language);
    switch (error.Kind) {
    case TKind::NotAccepted: {
        const TInputTexts* texts = FindTexts(error.Key);
        const std::string_view accepts =
            texts != nullptr && texts->Accepts ? Text(*texts->Accepts, language) : "";
        // The entered text is made printable first and shortened afterwards, so the shortening
        // applies to the form the reader will see. The ValueNeeds message below does not shorten
        // its text.
        return Format(Text(TText::RequestNotAccepted, language),
                      {name, accepts, formats::Shortened(formats::Printable(error.Text))});
    }
    case TKind::Needs:
        return Format(Text(TText::RequestNeeds, language),
                      {name, InputName(error.Needed, language)});
    case TKind::ValueNeeds:
        return Format(Text(TText::RequestValueNeeds, language),
                      {name, formats::Printable(error.Text), InputName(error.Needed, language)});
    case TKind::NulCharacter:
        return Format(Text(TText::RequestNul, language), {name});
    case TKind::MacroNotPrintable:
        return Words(TText::RequestMacro, language);
    case TKind::FormatNeedsTimer:
        return Words(TText::RequestFormatNeedsTimer, language);
    case TKind::NeedsProfile:
        return Format(Text(TText::RequestNeedsProfile, language), {name});
    }
    return {};
}

// Chooses what a message box should say, or no value when there is nothing to report. Incomplete
// is the one kind that fills the box's first member; the others leave it empty and put their
// message in the second.
std::optional<TBoxText> OutcomeBox(const TOutcome& outcome, TLanguage language,
                                   char32_t separator) {
    using TKind = TOutcome::TKind;
    switch (outcome.Kind) {
    case TKind::Delivered:
        return std::nullopt;
    case TKind::Incomplete:
        return TBoxText{Words(TText::ErrorCaption, language),
                        Words(TText::IncompleteMessage, language),
                        IncompleteDetail(outcome.MissingKeys, language)};
    case TKind::Fault:
        // A prescaler refusal is looked for first and takes precedence. Without one, outcome.Fault
        // is dereferenced unchecked, so an outcome of kind Fault must carry one or the other. The
        // hint is optional and goes in the third member.
        if (outcome.PrescalerRefusal)
            return TBoxText{{}, PrescalerRefusalText(*outcome.PrescalerRefusal, language), {}};
        return TBoxText{{},
                        FaultText(*outcome.Fault, outcome.FaultTable, language, separator),
                        outcome.Hint ? HintText(*outcome.Hint, language, separator) : ""};
    case TKind::TooManyPlateaus:
        return TBoxText{{},
                        ramp::WithClosingFullStop(Format(Text(TText::TooManyPlateaus, language),
                                                         {Number(kMaxShownPlateaus)})),
                        {}};
    case TKind::Refused:
        // Dereferences RequestError without a test, so whoever sets the kind to Refused must set
        // the error too.
        return TBoxText{{}, RequestErrorText(*outcome.RequestError, language), {}};
    }
    return std::nullopt;
}

} // namespace application
