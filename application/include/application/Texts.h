#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace application {

// The languages of the window and the page; Chinese is theirs from the start.
enum class TLanguage { Chinese, English };

// The language a name stands for: "zh" or "en", as a link or a setting names it.
std::optional<TLanguage> LanguageNamed(std::string_view name);
std::string_view LanguageName(TLanguage language);

// Every text that a user reads in the window and the page, by what it says. Each language's
// catalogue (application/texts/) gives each of them; %1, %2, ... stand for the figures and names
// that Format puts in.
enum class TText {
    // The entries of the main window and the page, with their units.
    LabelHolding,
    LabelDetent,
    LabelStepAngle,
    LabelFrequency,
    LabelTimeConstant,
    LabelPlateaus,
    LabelMicrosteps,
    LabelMacro,
    UnitMnm,
    UnitHz,
    UnitDegrees,
    // The main window.
    Calculate,
    Help,
    HeadingPlateau,
    HeadingSpeed,
    HeadingSteps,
    PlateauTableName,
    SpeedTableName,
    Copy,
    SelectAll,
    OpenParameters,
    SaveParameters,
    ShowCurve,
    LanguageMenu,
    CreditSeries,
    CreditTitle,
    CreditMaker,
    CreditEmail,
    CreditMessaging,
    // Boxes about a calculation.
    ErrorCaption,
    IncompleteMessage,
    IncompleteDetail, // %1: the blank entries' names
    NameSeparator,    // between names in a list
    TooManyPlateaus,  // %1: the largest plateau count a table shows
    HintFrequency,    // %1: the limit frequency X
    HintNoStepAngle,
    HintNoTimeConstant,
    HintNoPlateaus,
    HintNoDecelTimeConstant,
    HintNoDecelPlateaus,
    FaultStartSpeed,        // %1 S, %2 F
    FaultAcceleration,      // %1 a
    FaultModelAcceleration, // %1 a = (X - F) / T, %2 X, %3 F
    FaultStopSpeed, // %1 S2, %2 F
    FaultDecelAcceleration, // %1 a2
    FaultModelDecelAcceleration, // %1 a2 = (X - F) / T2, %2 X, %3 F
    // Files.
    OpenParametersTitle,
    SaveParametersTitle,
    ParameterFileFilter,
    AllFilesFilter,
    SaveFailedCaption,
    SaveFailedMessage, // %1: the file, %2: why
    ParameterFileCaption,
    ParameterFileMessage,   // %1: the file, %2: why
    ParameterFileLineBreak, // %1: the key
    FileNotFound,
    FileNoPermission,
    FileIsFolder,
    FilePathNotFolder,
    FileNameTooLong,
    FileLinkLoop,
    FileIoError,
    FileNoMemory,
    FileTooManyOpen,
    FileNoDevice,
    FileSystemError,
    FileTooLarge,
    FileNotUtf8,
    FileNotJson,
    FileNotAnObject,
    FileParametersNotAnObject,
    FileParametersNotFirst,
    FileParametersTwice,
    FileAfterParameters,
    FileNoParameters,
    FileUnknownKey,
    FileDuplicateKey,
    FileNotAString,
    FileNul,
    FileBadSeparator,
    JsonUnexpected,
    JsonUnexpectedAnywhere,
    JsonInvalidLiteral,
    JsonInvalidNumber,
    JsonNumberOverflow,
    JsonUnclosedString,
    JsonInvalidEscape,
    JsonUnpairedSurrogate,
    JsonControlCharacter,
    JsonSyntaxError,
    JsonString,
    JsonNumber,
    JsonValue,
    JsonEndOfFile,
    JsonOr,
    JsonQuoted,
    JsonCharacter,
    JsonCharacterCode,
    JsonUnrecognised,
    JsonContextValue,
    JsonContextKey,
    JsonContextSeparator,
    JsonContextObject,
    JsonContextArray,
    // The help window.
    HelpCaption,
    Close,
    HelpText,
    // The curve window.
    CurveTitle,
    CurvePlotName,
    CurveSummaryName,
    ClockLabel,
    PrescalerLabel,
    ReloadLabel,
    ReloadPeriod,
    ReloadTop,
    WidthLabel,
    WidthNone,
    WidthBits,
    PrescalerAuto,
    ClockNote,
    WidthNote,
    ClearEarlier,
    Readout, // %1 plateau, %2 speed, %3 steps
    EntriesChanged,
    StoppedHint, // %1: the hint
    NoRampYet,
    PlotModuleCaption,
    PlotPictureCaption,
    PlotModuleMissing, // %1: why
    AxisTime,
    AxisSpeed,
    LegendPlateaus,
    LegendModel,
    LegendModelFromStart,
    LegendModelLinear,
    LegendModelSCurve,
    LegendTarget,
    LegendTitle,
    // Exports.
    SaveSpeedTable,
    CopySpeedTable,
    SaveSpeedTableTitle,
    SaveCsv,
    CopyCsv,
    SaveCsvTitle,
    SaveJson,
    CopyJson,
    SaveJsonTitle,
    SaveTicksTable,
    CopyTicksTable,
    SaveTicksTableTitle,
    SavePng,
    CopyPicture,
    SavePictureTitle,
    SaveSvg,
    FilterHeader,
    FilterInclude,
    FilterCsv,
    FilterJson,
    FilterPng,
    FilterSvg,
    // The summary beside the curve.
    SummaryLimit,            // %1
    SummaryProfile,          // %1
    SummaryStartSpeed,       // %1
    SummaryAcceleration,     // %1
    SummaryPeakAcceleration, // %1
    SummaryModelAcceleration,
    SummaryRampTime,    // %1
    SummarySliceTime,   // %1
    SummaryPlateaus,    // %1
    SummaryMicrosteps,  // %1
    SummaryTotal,       // %1
    SummaryFullSteps,   // %1
    SummaryRevolutions, // %1
    SummaryLastSpeed,   // %1
    SummaryTarget,      // %1
    SummaryTimer,       // %1 clock, %2 prescaler
    SummaryTimerChosen,
    SummaryFirstTicks, // %1
    SummaryLastTicks,  // %1
    SummaryFirstTop,
    SummaryLastTop,
    SummaryTimerDifference,
    Undefined,
    NoValue,
    SummaryCutShort, // %1 delivered, %2 of, %3 the fault
    CompareHeading,  // %1: what differs
    CompareRampTime, // %1 → %2 (%3)
    CompareTotal,    // %1 → %2 (%3, %4)
    CompareTotalCut, // %1 → undefined
    PercentUndefined,
    // Warnings, after their heading.
    WarningHeading,
    WarningBraking,
    WarningWrapped, // %1 count, %2 first
    WarningNegative,
    WarningNegativeTop,
    WarningZeroSteps,
    WarningNoTicks,
    WarningZeroTicks,
    WarningZeroPeriod,
    WarningNoPlateaus,    // %1 the count
    WarningBelowTarget,   // %1 last speed, %2 target
    WarningShortOfTarget, // %1 last speed, %2 target (a negative one)
    WarningTooWide,       // %1 plateau, %2 field, %3 value, %4 width
    WarningMoreTooWide,   // %1 count, %2 width, %3 first
    WarningBeyondModel,   // %1 plateau, %2 asked, %3 the model's, %4 speed
    FieldSpeed,
    FieldStepCount,
    FieldTicks,
    FieldTop,
    // Why texts make no request.
    RequestNotAccepted, // %1 the input, %2 what it accepts, %3 the text
    RequestNeeds,       // %1 the input, %2 the one it needs
    RequestValueNeeds,
    RequestNul, // %1 the input
    RequestMacro,
    RequestFormatNeedsTimer,
    RequestNeedsProfile, // %1 the input
    PrescalerNoneFits,
    BrakingTablePrefix,
    BeyondSixtyFourBits,
    AcceptsSeparator,
    AcceptsClock,
    AcceptsPrescaler,
    AcceptsPrescalers,
    AcceptsReload,
    AcceptsWidth,
    AcceptsProfile,
    // The page's own.
    ParametersSection,
    CurveSection,
    Options,
    LabelSeparator,
    LabelClock,
    LabelPrescaler,
    LabelPrescalers,
    LabelDecelTimeConstant,
    LabelDecelPlateaus,
    LabelCheckWidth,
    UnitBits,
    LabelProfile,
    ProfileExponential,
    ProfileLinear,
    ProfileSCurve,
    LabelStartSpeed,
    LabelAcceleration,
    LabelStopSpeed,
    LabelDecelAcceleration,
    ProfileMenuItem,
    ProfileModelAcceleration,
    ProfileNote,
    OptionsNote,
    CopyLink,
    ExportC,
    ExportTicks,
    ExportCsv,
    ExportJson,
    ExportSvg,
    ExportPng,
    ExportsGroup,
    Cancel,
    Progress,
    Ok,
    LinkCopied,
    LinkFromFile, // a file:// page's link opens only where the file is
    CopyParametersInstead,
    ParametersCopied,
    Cancelled,
    FileRead, // %1: the file
    HintHeading,
    CurveImageName,
    CopyWholeText,
    DownloadWholeText,
    TextCopied,
    TextTooLargeToCopy,
    ExportFailed,   // %1: why
    TooLargeToHold, // %1: the size in bytes
    EngineFailed,   // %1: why the page's engine did not load
    SwitchLanguage, // the other language, in its own words
    ChineseName,
    EnglishName,
    kCount
};

inline constexpr std::size_t kTextCount = static_cast<std::size_t>(TText::kCount);

// The text in `language`.
std::string_view Text(TText text, TLanguage language);
// Its name, as the page's catalogue keys it: the enumerator's name.
std::string_view TextName(TText text);

// `pattern` with %1, %2, ... replaced by `values` in one pass, so a value holding "%2" stays.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace application
