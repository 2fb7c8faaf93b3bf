// The texts in English, for users who choose it.
#include "Catalogue.h"

namespace application {

namespace {

// clang-format off
constexpr TCatalogue kTexts{{
    {TText::LabelHolding, "Holding torque"},
    {TText::LabelDetent, "Detent torque"},
    {TText::LabelStepAngle, "Step angle"},
    {TText::LabelFrequency, "Running frequency"},
    {TText::LabelTimeConstant, "Time constant (how fast it ramps)"},
    {TText::LabelPlateaus, "Plateaus"},
    {TText::LabelMicrosteps, "Microsteps"},
    {TText::LabelMacro, "Speed-table macro"},
    {TText::UnitMnm, "mNm"},
    {TText::UnitHz, "Hz"},
    {TText::UnitDegrees, "°"},
    {TText::Calculate, "Calculate"},
    {TText::Help, "Help"},
    {TText::HeadingPlateau, "Plateau"},
    {TText::HeadingSpeed, "Speed (Hz)"},
    {TText::HeadingSteps, "Steps"},
    {TText::PlateauTableName, "Plateau table"},
    {TText::SpeedTableName, "Speed table"},
    {TText::Copy, "Copy"},
    {TText::SelectAll, "Select All"},
    {TText::OpenParameters, "Open Parameters…"},
    {TText::SaveParameters, "Save Parameters…"},
    {TText::ShowCurve, "Show Acceleration Curve"},
    {TText::LanguageMenu, "Language"},
    {TText::CreditSeries, "Stepper motor tools"},
    {TText::CreditTitle, "Tarvik exponential ramp calculator"},
    {TText::CreditMaker, "Example Motor Studio"},
    {TText::CreditEmail, "E-mail: tk@example.com"},
    {TText::CreditMessaging, "Messaging: tarvik"},
    {TText::ErrorCaption, "Error"},
    {TText::IncompleteMessage, "Please fill in every calculation parameter!"},
    {TText::IncompleteDetail, "Not filled in: %1."},
    {TText::NameSeparator, ", "},
    {TText::TooManyPlateaus, "The plateau count cannot be greater than %1"},
    {TText::HintFrequency, "The running frequency must stay below the limit frequency X = %1 Hz (X = D·H/θ)"},
    {TText::HintNoStepAngle, "A step angle of 0 gives no limit frequency: enter the motor's step angle, such as 1.8."},
    {TText::HintNoTimeConstant, "A time constant of 0 gives a ramp of no time, whose plateaus last nothing: enter a time constant above 0."},
    {TText::HintNoPlateaus, "A plateau count of 0 cuts the ramp into no plateaus: enter 1 or more."},
    {TText::OpenParametersTitle, "Open Parameters"},
    {TText::SaveParametersTitle, "Save Parameters"},
    {TText::ParameterFileFilter, "Parameter files (*.json)"},
    {TText::AllFilesFilter, "All files (*)"},
    {TText::SaveFailedCaption, "Not Saved"},
    {TText::SaveFailedMessage, "The file “%1” could not be saved:\n%2"},
    {TText::ParameterFileCaption, "Cannot Open the Parameter File"},
    {TText::ParameterFileMessage, "The parameter file “%1” does not read:\n%2"},
    {TText::ParameterFileLineBreak, "the value of “%1” holds a line break, which no entry can hold"},
    {TText::HelpCaption, "Help"},
    {TText::Close, "Close"},
    {TText::HelpText,
     "    To keep from losing steps, a stepper motor must not be given its working speed at once:\n"
     "it must accelerate gradually from standstill up to the set speed. An exponential rise and\n"
     "fall suits the motor's own behaviour and keeps the speed changes smooth. This tool computes\n"
     "the exponential speed plateaus the motor passes from standstill to the set speed.\n"
     "The parameters mean:\n"
     "    1.Holding torque (HOLDING TORQUE): the largest torque the motor can deliver;\n"
     "      see the manufacturer's data sheet.\n"
     "    2.Detent torque (DETENT TORQUE): the torque that holds the rotor while the motor is\n"
     "      not energised; see the manufacturer's data sheet.\n"
     "    3.Step angle: the angle the motor turns in one full step.\n"
     "    4.Running frequency: the speed the motor is to reach.\n"
     "    5.Time constant: a constant of the load that decides how long the acceleration from\n"
     "      standstill to the target speed takes; find it by trying.\n"
     "    6.Plateaus: the number of speed levels between standstill and the target speed.\n"
     "    7.Microsteps: the motor's subdivision, how many microsteps make one full step,\n"
     "      set by the motor driver.\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "\n"
     "                                                 Example Motor Studio\n"
     "                                                 Messaging: tarvik\n"
     "                                                 E-mail: tk@example.com"},
    {TText::CurveTitle, "Acceleration Curve"},
    {TText::CurvePlotName, "Acceleration curve plot"},
    {TText::CurveSummaryName, "Curve summary"},
    {TText::ClockLabel, "Timer clock (Hz)"},
    {TText::PrescalerLabel, "Prescaler"},
    {TText::ClockNote, "The timer clock must be a real number above 0."},
    {TText::ClearEarlier, "Clear Earlier Curves"},
    {TText::Readout, "Plateau %1\nSpeed %2 microsteps/s\nSteps %3"},
    {TText::EntriesChanged, "The parameters have changed: this is still the curve of the earlier ones, until the next Calculate."},
    {TText::StoppedHint,
     "The last Calculate failed: this is still the earlier curve.\n"
     "Hint: %1"},
    {TText::NoRampYet,
     "No acceleration curve yet.\n"
     "Fill in the parameters in the main window and press Calculate."},
    {TText::PlotModuleCaption, "Cannot Open the Acceleration Curve"},
    {TText::PlotPictureCaption, "Cannot Draw the Curve"},
    {TText::PlotModuleMissing, "The plot module does not load:\n%1"},
    {TText::AxisTime, "Time (s)"},
    {TText::AxisSpeed, "Speed (microsteps/s)"},
    {TText::LegendPlateaus, "Plateaus"},
    {TText::LegendModel, "f(t) = M·X·(1 − e^(−t/T))"},
    {TText::LegendTarget, "Target speed M·F"},
    {TText::LegendTitle, "Legend"},
    {TText::SaveSpeedTable, "Save Speed Table (.h/.inc)…"},
    {TText::CopySpeedTable, "Copy Speed Table (C)"},
    {TText::SaveSpeedTableTitle, "Save Speed Table"},
    {TText::SaveCsv, "Save CSV…"},
    {TText::CopyCsv, "Copy CSV"},
    {TText::SaveCsvTitle, "Save CSV"},
    {TText::SaveJson, "Save JSON…"},
    {TText::CopyJson, "Copy JSON"},
    {TText::SaveJsonTitle, "Save JSON"},
    {TText::SaveTicksTable, "Save Timer Ticks Table (.h/.inc)…"},
    {TText::CopyTicksTable, "Copy Timer Ticks Table (C)"},
    {TText::SaveTicksTableTitle, "Save Timer Ticks Table"},
    {TText::SavePng, "Save Curve (PNG)…"},
    {TText::CopyPicture, "Copy Curve"},
    {TText::SavePictureTitle, "Save Curve"},
    {TText::SaveSvg, "Save Curve (SVG)…"},
    {TText::FilterHeader, "C header (*.h)"},
    {TText::FilterInclude, "C include file (*.inc)"},
    {TText::FilterCsv, "CSV table (*.csv)"},
    {TText::FilterJson, "JSON document (*.json)"},
    {TText::FilterPng, "PNG picture (*.png)"},
    {TText::FilterSvg, "SVG drawing (*.svg)"},
    {TText::SummaryLimit, "Limit frequency X = %1 Hz"},
    {TText::SummaryRampTime, "Ramp time Ta = %1 s"},
    {TText::SummarySliceTime, "Slice time Δt = %1 s"},
    {TText::SummaryPlateaus, "Plateaus N = %1"},
    {TText::SummaryMicrosteps, "Microsteps M = %1"},
    {TText::SummaryTotal, "Total microsteps Σ = %1"},
    {TText::SummaryFullSteps, "Full steps = %1"},
    {TText::SummaryRevolutions, "Revolutions = %1 rev"},
    {TText::SummaryLastSpeed, "Last plateau speed = %1 microsteps/s"},
    {TText::SummaryTarget, "Target speed M·F = %1 microsteps/s"},
    {TText::SummaryTimer, "Timer clock = %1 Hz, prescaler\u00A0%2"},
    {TText::SummaryFirstTicks, "First plateau ticks = %1"},
    {TText::SummaryLastTicks, "Last plateau ticks = %1"},
    {TText::Undefined, "not defined"},
    {TText::NoValue, "—"},
    {TText::SummaryCutShort,
     "Error: the calculation failed on the way, after %1 of %2 plateaus.\n"
     "%3"},
    {TText::CompareHeading, "Against the previous curve (%1):"},
    {TText::CompareRampTime, "Ta %1 → %2 (%3)"},
    {TText::CompareTotal, "Σ %1 → %2 (%3, %4)"},
    {TText::CompareTotalCut, "Σ %1 → %2 (curve incomplete)"},
    {TText::PercentUndefined, "per cent not defined"},
    {TText::WarningHeading, "Warning: "},
    {TText::WarningBraking, "braking table: "},
    {TText::WarningWrapped, "Plateaus that kept only the low 32 bits of a speed or step count: %1; the first is plateau %2."},
    {TText::WarningNegative, "Plateaus with a negative speed, step count or timer ticks: %1; the first is plateau %2."},
    {TText::WarningZeroSteps, "Plateaus of 0 steps: %1; the first is plateau %2."},
    {TText::WarningNoTicks, "Plateaus without timer ticks (speed 0, or ticks beyond 64 bits): %1; the first is plateau %2."},
    {TText::WarningZeroTicks, "Plateaus of 0 timer ticks (the timer is too slow for them): %1; the first is plateau %2."},
    {TText::WarningNoPlateaus, "The plateau count %1 gives no plateaus."},
    {TText::WarningBelowTarget, "The last plateau runs at %1 microsteps/s, below the target speed M·F = %2 microsteps/s."},
    {TText::WarningShortOfTarget, "The last plateau runs at %1 microsteps/s, short of the target speed M·F = %2 microsteps/s."},
    {TText::WarningTooWide, "Plateau %1: %2 %3 does not fit an unsigned %4-bit field."},
    {TText::WarningMoreTooWide, "Further values that do not fit an unsigned %2-bit field: %1; the first is in plateau %3."},
    {TText::FieldSpeed, "the speed"},
    {TText::FieldStepCount, "the step count"},
    {TText::FieldTicks, "the timer ticks"},
    {TText::RequestNotAccepted, "“%1” must be %2, not “%3”."},
    {TText::RequestNeeds, "“%1” needs “%2” too."},
    {TText::RequestNul, "“%1” holds a NUL character, which no text may hold."},
    {TText::RequestMacro, "The macro name holds a control or bidirectional character, which would garble every line."},
    {TText::RequestFormatNeedsTimer, "The timer ticks table needs a timer clock."},
    {TText::AcceptsSeparator, "one printable character other than a digit, a sign or an exponent letter"},
    {TText::AcceptsClock, "a real number of hertz above 0"},
    {TText::AcceptsPrescaler, "a whole number from 1 up"},
    {TText::AcceptsWidth, "16 or 32"},
    {TText::ParametersSection, "Calculation parameters"},
    {TText::CurveSection, "Acceleration curve"},
    {TText::Options, "Options"},
    {TText::LabelSeparator, "Decimal separator"},
    {TText::LabelClock, "Timer clock"},
    {TText::LabelPrescaler, "Prescaler"},
    {TText::LabelDecelTimeConstant, "Braking time constant"},
    {TText::LabelDecelPlateaus, "Braking plateaus"},
    {TText::LabelCheckWidth, "Check field width"},
    {TText::UnitBits, "bits"},
    {TText::CheckWidthPlaceholder, "16 or 32"},
    {TText::OptionsNote, "The timer and braking options go into the exported C table of timer ticks and the CSV and JSON files; the width check warns of values that do not fit an unsigned 16- or 32-bit field."},
    {TText::CopyLink, "Copy Link"},
    {TText::ExportC, "Export C Table"},
    {TText::ExportTicks, "Export C (Timer Ticks)"},
    {TText::ExportCsv, "Export CSV"},
    {TText::ExportJson, "Export JSON"},
    {TText::ExportSvg, "Export SVG"},
    {TText::ExportPng, "Export PNG"},
    {TText::ExportsGroup, "Export"},
    {TText::Cancel, "Cancel"},
    {TText::Progress, "Progress"},
    {TText::Ok, "OK"},
    {TText::LinkCopied, "Link copied."},
    {TText::LinkFromFile, "This page was opened from a file on this computer: its link opens only where that file is."},
    {TText::CopyParametersInstead, "Copy the Parameters Instead"},
    {TText::ParametersCopied, "Parameters copied."},
    {TText::Cancelled, "Calculation cancelled."},
    {TText::FileRead, "Read the parameter file “%1”."},
    {TText::HintHeading, "Hint: "},
    {TText::CurveImageName, "Acceleration curve: speed over time"},
    {TText::SameParameters, "same parameters"},
    {TText::CopyWholeText, "Copy All"},
    {TText::DownloadWholeText, "Download All"},
    {TText::TextCopied, "Speed table copied."},
    {TText::TextTooLargeToCopy, "The speed table is too large for the clipboard: download it instead."},
    {TText::ExportFailed, "The export failed: %1"},
    {TText::SwitchLanguage, "中文"},
    {TText::ChineseName, "中文"},
    {TText::EnglishName, "English"},
}};
// clang-format on
static_assert(InOrder(kTexts));

} // namespace

// The rows must agree with the Chinese ones in more than order, and InOrder checks only order and
// emptiness. The markers %1 to %4 name a value, not its place in the sentence: WarningMoreTooWide
// has %2, the field width, before %1, the count, while the Chinese row has %1 first. A reworded
// row may move its markers but must keep each number's meaning, or the two languages would show
// different values in the same spot. A marker dropped from or added to one language still
// compiles, so change such a row in both catalogues together.
const TCatalogue& EnglishTexts() {
    // This kTexts is a different object from the one in the Chinese catalogue: each sits in its
    // own file's unnamed namespace, so the shared name does not clash at link time. Spacing
    // belongs to the rows, as the words around a text differ by language: "Warning: " and "Hint: "
    // end in a space, where the Chinese rows end in a full-width colon without one, and
    // NameSeparator is ", " here but "、" there. Trimming such a row would run the words together.
    // SwitchLanguage names the other language, so it reads "中文" here and "English" in the Chinese
    // rows.
    return kTexts;
}

} // namespace application
