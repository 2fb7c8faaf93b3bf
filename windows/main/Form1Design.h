#pragma once

#include "application/Texts.h"
#include "formats/Inputs.h"

#include <QRect>
#include <string>
#include <string_view>

// The main window's design: where its entries and labels stand and what they say.

// Where a label of the main window stands and what it says.
struct TLabelDesign {
    const char* Name;
    QRect Place;
    application::TText Caption;
};

// One parameter entry of the main window: the entry, its label, its unit label when it has
// one, and the calculation's text it feeds.
struct TEntryDesign {
    const char* Name;
    QRect Place;
    TLabelDesign Label;
    TLabelDesign Unit; // no name when the parameter has no unit on screen
    std::string ramp::TRampParams::*Field;
};

// In tab order; the macro name comes after the text panel in the window's tab order.
inline constexpr TEntryDesign kEntryDesigns[] = {
    {"edt1",
     {248, 24, 65, 21},
     {"lbl1", {16, 24, 233, 13}, application::TText::LabelHolding},
     {"lbl2", {328, 32, 25, 13}, application::TText::UnitMnm},
     &ramp::TRampParams::HoldingTorque},
    {"edt5",
     {248, 56, 65, 21},
     {"lbl7", {16, 56, 233, 13}, application::TText::LabelDetent},
     {"lbl8", {328, 64, 25, 13}, application::TText::UnitMnm},
     &ramp::TRampParams::DetentTorque},
    {"edt6",
     {248, 88, 65, 21},
     {"lbl9", {168, 88, 73, 13}, application::TText::LabelStepAngle},
     {"lbl10", {320, 96, 25, 13}, application::TText::UnitDegrees},
     &ramp::TRampParams::StepAngle},
    {"edt4",
     {248, 120, 65, 21},
     {"lbl5", {104, 120, 145, 13}, application::TText::LabelFrequency},
     {"lbl6", {320, 128, 25, 13}, application::TText::UnitHz},
     &ramp::TRampParams::RunningFrequency},
    {"edt2",
     {248, 152, 65, 21},
     {"lbl3", {80, 152, 161, 13}, application::TText::LabelTimeConstant},
     {},
     &ramp::TRampParams::TimeConstant},
    {"edt3",
     {248, 184, 65, 21},
     {"lbl4", {200, 184, 41, 13}, application::TText::LabelPlateaus},
     {},
     &ramp::TRampParams::PlateauCount},
    {"edt7",
     {248, 216, 65, 21},
     {"lbl11", {144, 216, 97, 13}, application::TText::LabelMicrosteps},
     {},
     &ramp::TRampParams::MicrostepCount},
    {"edt8",
     {488, 248, 241, 21},
     {"lbl12", {400, 248, 89, 13}, application::TText::LabelMacro},
     {},
     &ramp::TRampParams::MacroName},
};

// Two blocks of the same five credit lines: top right (seen when widened) and bottom left.
inline constexpr TLabelDesign kCreditLabels[] = {
    {"lbl13", {602, 24, 113, 13}, application::TText::CreditSeries},
    {"lbl14", {512, 48, 201, 13}, application::TText::CreditTitle},
    {"lbl15", {545, 72, 169, 13}, application::TText::CreditMaker},
    {"lbl16", {588, 92, 126, 15}, application::TText::CreditEmail},
    {"lbl17", {632, 116, 85, 15}, application::TText::CreditMessaging},
    {"lbl18", {26, 616, 113, 13}, application::TText::CreditSeries},
    {"lbl19", {160, 616, 201, 13}, application::TText::CreditTitle},
    {"lbl20", {25, 632, 169, 13}, application::TText::CreditMaker},
    {"lbl21", {26, 647, 126, 15}, application::TText::CreditEmail},
    {"lbl22", {160, 648, 85, 15}, application::TText::CreditMessaging},
};

// The text an entry starts with: the calculation's own initial text for its parameter.
inline std::string_view InitialText(const TEntryDesign& entry) {
    for (const formats::TInput& parameter : formats::RampTexts())
        if (parameter.Field == entry.Field)
            return parameter.Initial;
    return {};
}
