/*
 * Turns the program's numbered texts into words. A TText value is an index: Text uses it to pick
 * an entry from the Chinese or English catalogue, and TextName uses it to pick the identifier from
 * kNames. Neither lookup searches, so both rely on table order, which for kNames is checked while
 * compiling. Format then fills the numbered places in a pattern that came from a catalogue, and
 * LanguageNamed and LanguageName convert between a language and its short code. Nothing here keeps
 * state that changes, so the functions can be called in any order.
 */
#include "application/Texts.h"

#include "Catalogue.h"

#include <array>

namespace application {

namespace {

// clang-format off
constexpr std::array<std::pair<TText, std::string_view>, kTextCount> kNames{{
    {TText::LabelHolding, "LabelHolding"},
    {TText::LabelDetent, "LabelDetent"},
    {TText::LabelStepAngle, "LabelStepAngle"},
    {TText::LabelFrequency, "LabelFrequency"},
    {TText::LabelTimeConstant, "LabelTimeConstant"},
    {TText::LabelPlateaus, "LabelPlateaus"},
    {TText::LabelMicrosteps, "LabelMicrosteps"},
    {TText::LabelMacro, "LabelMacro"},
    {TText::UnitMnm, "UnitMnm"},
    {TText::UnitHz, "UnitHz"},
    {TText::UnitDegrees, "UnitDegrees"},
    {TText::Calculate, "Calculate"},
    {TText::Help, "Help"},
    {TText::HeadingPlateau, "HeadingPlateau"},
    {TText::HeadingSpeed, "HeadingSpeed"},
    {TText::HeadingSteps, "HeadingSteps"},
    {TText::PlateauTableName, "PlateauTableName"},
    {TText::SpeedTableName, "SpeedTableName"},
    {TText::Copy, "Copy"},
    {TText::SelectAll, "SelectAll"},
    {TText::OpenParameters, "OpenParameters"},
    {TText::SaveParameters, "SaveParameters"},
    {TText::ShowCurve, "ShowCurve"},
    {TText::LanguageMenu, "LanguageMenu"},
    {TText::CreditSeries, "CreditSeries"},
    {TText::CreditTitle, "CreditTitle"},
    {TText::CreditMaker, "CreditMaker"},
    {TText::CreditEmail, "CreditEmail"},
    {TText::CreditMessaging, "CreditMessaging"},
    {TText::ErrorCaption, "ErrorCaption"},
    {TText::IncompleteMessage, "IncompleteMessage"},
    {TText::IncompleteDetail, "IncompleteDetail"},
    {TText::NameSeparator, "NameSeparator"},
    {TText::TooManyPlateaus, "TooManyPlateaus"},
    {TText::HintFrequency, "HintFrequency"},
    {TText::HintNoStepAngle, "HintNoStepAngle"},
    {TText::HintNoTimeConstant, "HintNoTimeConstant"},
    {TText::HintNoPlateaus, "HintNoPlateaus"},
    {TText::FaultStartSpeed, "FaultStartSpeed"},
    {TText::FaultAcceleration, "FaultAcceleration"},
    {TText::FaultModelAcceleration, "FaultModelAcceleration"},
    {TText::OpenParametersTitle, "OpenParametersTitle"},
    {TText::SaveParametersTitle, "SaveParametersTitle"},
    {TText::ParameterFileFilter, "ParameterFileFilter"},
    {TText::AllFilesFilter, "AllFilesFilter"},
    {TText::SaveFailedCaption, "SaveFailedCaption"},
    {TText::SaveFailedMessage, "SaveFailedMessage"},
    {TText::ParameterFileCaption, "ParameterFileCaption"},
    {TText::ParameterFileMessage, "ParameterFileMessage"},
    {TText::ParameterFileLineBreak, "ParameterFileLineBreak"},
    {TText::FileNotFound, "FileNotFound"},
    {TText::FileNoPermission, "FileNoPermission"},
    {TText::FileIsFolder, "FileIsFolder"},
    {TText::FilePathNotFolder, "FilePathNotFolder"},
    {TText::FileNameTooLong, "FileNameTooLong"},
    {TText::FileLinkLoop, "FileLinkLoop"},
    {TText::FileIoError, "FileIoError"},
    {TText::FileNoMemory, "FileNoMemory"},
    {TText::FileTooManyOpen, "FileTooManyOpen"},
    {TText::FileNoDevice, "FileNoDevice"},
    {TText::FileSystemError, "FileSystemError"},
    {TText::FileTooLarge, "FileTooLarge"},
    {TText::FileNotUtf8, "FileNotUtf8"},
    {TText::FileNotJson, "FileNotJson"},
    {TText::FileNotAnObject, "FileNotAnObject"},
    {TText::FileParametersNotAnObject, "FileParametersNotAnObject"},
    {TText::FileParametersNotFirst, "FileParametersNotFirst"},
    {TText::FileParametersTwice, "FileParametersTwice"},
    {TText::FileAfterParameters, "FileAfterParameters"},
    {TText::FileNoParameters, "FileNoParameters"},
    {TText::FileUnknownKey, "FileUnknownKey"},
    {TText::FileDuplicateKey, "FileDuplicateKey"},
    {TText::FileNotAString, "FileNotAString"},
    {TText::FileNul, "FileNul"},
    {TText::FileBadSeparator, "FileBadSeparator"},
    {TText::JsonUnexpected, "JsonUnexpected"},
    {TText::JsonUnexpectedAnywhere, "JsonUnexpectedAnywhere"},
    {TText::JsonInvalidLiteral, "JsonInvalidLiteral"},
    {TText::JsonInvalidNumber, "JsonInvalidNumber"},
    {TText::JsonNumberOverflow, "JsonNumberOverflow"},
    {TText::JsonUnclosedString, "JsonUnclosedString"},
    {TText::JsonInvalidEscape, "JsonInvalidEscape"},
    {TText::JsonUnpairedSurrogate, "JsonUnpairedSurrogate"},
    {TText::JsonControlCharacter, "JsonControlCharacter"},
    {TText::JsonSyntaxError, "JsonSyntaxError"},
    {TText::JsonString, "JsonString"},
    {TText::JsonNumber, "JsonNumber"},
    {TText::JsonValue, "JsonValue"},
    {TText::JsonEndOfFile, "JsonEndOfFile"},
    {TText::JsonOr, "JsonOr"},
    {TText::JsonQuoted, "JsonQuoted"},
    {TText::JsonCharacter, "JsonCharacter"},
    {TText::JsonCharacterCode, "JsonCharacterCode"},
    {TText::JsonUnrecognised, "JsonUnrecognised"},
    {TText::JsonContextValue, "JsonContextValue"},
    {TText::JsonContextKey, "JsonContextKey"},
    {TText::JsonContextSeparator, "JsonContextSeparator"},
    {TText::JsonContextObject, "JsonContextObject"},
    {TText::JsonContextArray, "JsonContextArray"},
    {TText::HelpCaption, "HelpCaption"},
    {TText::Close, "Close"},
    {TText::HelpText, "HelpText"},
    {TText::CurveTitle, "CurveTitle"},
    {TText::CurvePlotName, "CurvePlotName"},
    {TText::CurveSummaryName, "CurveSummaryName"},
    {TText::ClockLabel, "ClockLabel"},
    {TText::PrescalerLabel, "PrescalerLabel"},
    {TText::ReloadLabel, "ReloadLabel"},
    {TText::ReloadPeriod, "ReloadPeriod"},
    {TText::ReloadTop, "ReloadTop"},
    {TText::WidthLabel, "WidthLabel"},
    {TText::WidthNone, "WidthNone"},
    {TText::WidthBits, "WidthBits"},
    {TText::PrescalerAuto, "PrescalerAuto"},
    {TText::ClockNote, "ClockNote"},
    {TText::WidthNote, "WidthNote"},
    {TText::ClearEarlier, "ClearEarlier"},
    {TText::Readout, "Readout"},
    {TText::EntriesChanged, "EntriesChanged"},
    {TText::StoppedHint, "StoppedHint"},
    {TText::NoRampYet, "NoRampYet"},
    {TText::PlotModuleCaption, "PlotModuleCaption"},
    {TText::PlotPictureCaption, "PlotPictureCaption"},
    {TText::PlotModuleMissing, "PlotModuleMissing"},
    {TText::AxisTime, "AxisTime"},
    {TText::AxisSpeed, "AxisSpeed"},
    {TText::LegendPlateaus, "LegendPlateaus"},
    {TText::LegendModel, "LegendModel"},
    {TText::LegendModelFromStart, "LegendModelFromStart"},
    {TText::LegendModelLinear, "LegendModelLinear"},
    {TText::LegendModelSCurve, "LegendModelSCurve"},
    {TText::LegendTarget, "LegendTarget"},
    {TText::LegendTitle, "LegendTitle"},
    {TText::SaveSpeedTable, "SaveSpeedTable"},
    {TText::CopySpeedTable, "CopySpeedTable"},
    {TText::SaveSpeedTableTitle, "SaveSpeedTableTitle"},
    {TText::SaveCsv, "SaveCsv"},
    {TText::CopyCsv, "CopyCsv"},
    {TText::SaveCsvTitle, "SaveCsvTitle"},
    {TText::SaveJson, "SaveJson"},
    {TText::CopyJson, "CopyJson"},
    {TText::SaveJsonTitle, "SaveJsonTitle"},
    {TText::SaveTicksTable, "SaveTicksTable"},
    {TText::CopyTicksTable, "CopyTicksTable"},
    {TText::SaveTicksTableTitle, "SaveTicksTableTitle"},
    {TText::SavePng, "SavePng"},
    {TText::CopyPicture, "CopyPicture"},
    {TText::SavePictureTitle, "SavePictureTitle"},
    {TText::SaveSvg, "SaveSvg"},
    {TText::FilterHeader, "FilterHeader"},
    {TText::FilterInclude, "FilterInclude"},
    {TText::FilterCsv, "FilterCsv"},
    {TText::FilterJson, "FilterJson"},
    {TText::FilterPng, "FilterPng"},
    {TText::FilterSvg, "FilterSvg"},
    {TText::SummaryLimit, "SummaryLimit"},
    {TText::SummaryRampTime, "SummaryRampTime"},
    {TText::SummarySliceTime, "SummarySliceTime"},
    {TText::SummaryPlateaus, "SummaryPlateaus"},
    {TText::SummaryMicrosteps, "SummaryMicrosteps"},
    {TText::SummaryTotal, "SummaryTotal"},
    {TText::SummaryFullSteps, "SummaryFullSteps"},
    {TText::SummaryRevolutions, "SummaryRevolutions"},
    {TText::SummaryLastSpeed, "SummaryLastSpeed"},
    {TText::SummaryTarget, "SummaryTarget"},
    {TText::SummaryTimer, "SummaryTimer"},
    {TText::SummaryTimerChosen, "SummaryTimerChosen"},
    {TText::SummaryFirstTicks, "SummaryFirstTicks"},
    {TText::SummaryLastTicks, "SummaryLastTicks"},
    {TText::SummaryFirstTop, "SummaryFirstTop"},
    {TText::SummaryLastTop, "SummaryLastTop"},
    {TText::SummaryTimerDifference, "SummaryTimerDifference"},
    {TText::Undefined, "Undefined"},
    {TText::NoValue, "NoValue"},
    {TText::SummaryCutShort, "SummaryCutShort"},
    {TText::CompareHeading, "CompareHeading"},
    {TText::CompareRampTime, "CompareRampTime"},
    {TText::CompareTotal, "CompareTotal"},
    {TText::CompareTotalCut, "CompareTotalCut"},
    {TText::PercentUndefined, "PercentUndefined"},
    {TText::WarningHeading, "WarningHeading"},
    {TText::WarningBraking, "WarningBraking"},
    {TText::WarningWrapped, "WarningWrapped"},
    {TText::WarningNegative, "WarningNegative"},
    {TText::WarningNegativeTop, "WarningNegativeTop"},
    {TText::WarningZeroSteps, "WarningZeroSteps"},
    {TText::WarningNoTicks, "WarningNoTicks"},
    {TText::WarningZeroTicks, "WarningZeroTicks"},
    {TText::WarningZeroPeriod, "WarningZeroPeriod"},
    {TText::WarningNoPlateaus, "WarningNoPlateaus"},
    {TText::WarningBelowTarget, "WarningBelowTarget"},
    {TText::WarningShortOfTarget, "WarningShortOfTarget"},
    {TText::WarningTooWide, "WarningTooWide"},
    {TText::WarningMoreTooWide, "WarningMoreTooWide"},
    {TText::WarningBeyondModel, "WarningBeyondModel"},
    {TText::FieldSpeed, "FieldSpeed"},
    {TText::FieldStepCount, "FieldStepCount"},
    {TText::FieldTicks, "FieldTicks"},
    {TText::FieldTop, "FieldTop"},
    {TText::RequestNotAccepted, "RequestNotAccepted"},
    {TText::RequestNeeds, "RequestNeeds"},
    {TText::RequestValueNeeds, "RequestValueNeeds"},
    {TText::RequestNul, "RequestNul"},
    {TText::RequestMacro, "RequestMacro"},
    {TText::RequestFormatNeedsTimer, "RequestFormatNeedsTimer"},
    {TText::RequestNeedsProfile, "RequestNeedsProfile"},
    {TText::PrescalerNoneFits, "PrescalerNoneFits"},
    {TText::BrakingTablePrefix, "BrakingTablePrefix"},
    {TText::BeyondSixtyFourBits, "BeyondSixtyFourBits"},
    {TText::AcceptsSeparator, "AcceptsSeparator"},
    {TText::AcceptsClock, "AcceptsClock"},
    {TText::AcceptsPrescaler, "AcceptsPrescaler"},
    {TText::AcceptsPrescalers, "AcceptsPrescalers"},
    {TText::AcceptsReload, "AcceptsReload"},
    {TText::AcceptsWidth, "AcceptsWidth"},
    {TText::ParametersSection, "ParametersSection"},
    {TText::CurveSection, "CurveSection"},
    {TText::Options, "Options"},
    {TText::LabelSeparator, "LabelSeparator"},
    {TText::LabelClock, "LabelClock"},
    {TText::LabelPrescaler, "LabelPrescaler"},
    {TText::LabelPrescalers, "LabelPrescalers"},
    {TText::LabelDecelTimeConstant, "LabelDecelTimeConstant"},
    {TText::LabelDecelPlateaus, "LabelDecelPlateaus"},
    {TText::LabelCheckWidth, "LabelCheckWidth"},
    {TText::UnitBits, "UnitBits"},
    {TText::CheckWidthPlaceholder, "CheckWidthPlaceholder"},
    {TText::OptionsNote, "OptionsNote"},
    {TText::CopyLink, "CopyLink"},
    {TText::ExportC, "ExportC"},
    {TText::ExportTicks, "ExportTicks"},
    {TText::ExportCsv, "ExportCsv"},
    {TText::ExportJson, "ExportJson"},
    {TText::ExportSvg, "ExportSvg"},
    {TText::ExportPng, "ExportPng"},
    {TText::ExportsGroup, "ExportsGroup"},
    {TText::Cancel, "Cancel"},
    {TText::Progress, "Progress"},
    {TText::Ok, "Ok"},
    {TText::LinkCopied, "LinkCopied"},
    {TText::LinkFromFile, "LinkFromFile"},
    {TText::CopyParametersInstead, "CopyParametersInstead"},
    {TText::ParametersCopied, "ParametersCopied"},
    {TText::Cancelled, "Cancelled"},
    {TText::FileRead, "FileRead"},
    {TText::HintHeading, "HintHeading"},
    {TText::CurveImageName, "CurveImageName"},
    {TText::SameParameters, "SameParameters"},
    {TText::CopyWholeText, "CopyWholeText"},
    {TText::DownloadWholeText, "DownloadWholeText"},
    {TText::TextCopied, "TextCopied"},
    {TText::TextTooLargeToCopy, "TextTooLargeToCopy"},
    {TText::ExportFailed, "ExportFailed"},
    {TText::TooLargeToHold, "TooLargeToHold"},
    {TText::SwitchLanguage, "SwitchLanguage"},
    {TText::ChineseName, "ChineseName"},
    {TText::EnglishName, "EnglishName"},
}};
// clang-format on

constexpr bool NamesInOrder() {
    // Compares each position with the enumerator stored there, so entry 0 must hold the TText
    // whose value is 0, entry 1 the one whose value is 1, and so on. A list shorter than
    // kTextCount is caught too: the entries left over are value-initialised, their TText is 0, and
    // 0 differs from any later index. A list that is too long does not compile at all, because the
    // array has a fixed size.
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i].first != static_cast<TText>(i))
            return false;
    return true;
}
// Runs the check at compile time, which works because both the table and the function are
// constexpr. TextName indexes without comparing the enumerator, so two swapped rows would
// otherwise return each other's name with no sign of it. When a text is added to the enumeration,
// its row has to go at the same position here. The check covers kNames only and says nothing about
// the order within the catalogues.
static_assert(NamesInOrder());

} // namespace

// Matches the whole code exactly and with regard to case: "zh" and "en" are recognised, while
// "EN", "en-GB" or an empty name give no value. The empty optional leaves the choice of a fallback
// language to the caller instead of settling on one silently.
std::optional<TLanguage> LanguageNamed(std::string_view name) {
    if (name == "zh")
        return TLanguage::Chinese;
    if (name == "en")
        return TLanguage::English;
    return std::nullopt;
}

// The inverse of LanguageNamed: passing the result back there yields the same language, for
// Chinese and for English. Change the codes in both functions together, or that round trip breaks.
std::string_view LanguageName(TLanguage language) {
    return language == TLanguage::Chinese ? "zh" : "en";
}

// Looks up the words of one text in one language. The result is the raw pattern, so places such as
// %1 are still in it until Format fills them.
std::string_view Text(TText text, TLanguage language) {
    // Chinese is the only value tested for, so any other language value reads the English
    // catalogue. A further language would need its own branch here and in LanguageName, or it
    // would pass for English without an error.
    const TCatalogue& catalogue = language == TLanguage::Chinese ? ChineseTexts() : EnglishTexts();
    // The enumerator's number is the position in the catalogue, which ties both catalogues to the
    // order of TText. The argument must be a real enumerator, as nothing here checks the range
    // first.
    return catalogue[static_cast<std::size_t>(text)].Words;
}

// Gives the identifier of a text, the same whatever the language, where Text gives its words. The
// view refers to a string literal, so it stays valid for the whole run and the caller need not
// copy it.
std::string_view TextName(TText text) {
    // Reads the pair at the enumerator's own number and takes the string half. std::array's
    // operator[] does not promise a bounds check, so a number at or beyond kTextCount must not get
    // this far.
    return kNames[static_cast<std::size_t>(text)].second;
}

// Replaces %1 to %9 in the pattern with the values in the order given, so %1 is the first. A
// pattern may use the places in another order, repeat one or leave one out, which lets each
// language arrange its sentence freely. With the values "3" and "7", "%2 of %1" becomes "7 of 3".
// Text that has been inserted is not scanned again, so a value that itself contains "%1" appears
// as written.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    // Only a first estimate: the string still grows when the values are longer than the places
    // they fill.
    out.reserve(pattern.size());
    // Walking byte by byte is sound for UTF-8 text, because the bytes of a multi-byte character
    // are all 0x80 or above and cannot be mistaken for '%' or a digit.
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char c = pattern[at];
        // The length test must come before the reads of the next character, so that a '%' at the
        // very end is not followed past the pattern. Only one digit is examined: "%10" is place 1
        // followed by a literal 0. There is no escape either: in "%%1" the first '%' is copied and
        // the "%1" after it is filled.
        if (c == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' &&
            pattern[at + 1] <= '9') {
            // Places count from 1 and values from 0, so '1' gives index 0 and '9' gives index 8.
            const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
            // A place with no value to match stays in the output as it stands: with two values,
            // "%3" is copied through as "%3" instead of reading beyond the list.
            if (index < values.size()) {
                out += *(values.begin() + index);
                // Steps over the digit. The loop's own increment then passes the '%', so together
                // they consume both characters of the place.
                ++at;
                continue;
            }
        }
        // Reached for ordinary characters, and for a '%' that did not turn out to be a fillable
        // place. In that case the next character is handled on its own turn.
        out += c;
    }
    return out;
}

} // namespace application
