#pragma once

#include "common/Credits.h"
#include "formats/Inputs.h"

#include <QRect>
#include <string>
#include <string_view>

// The main window's design: where its entries and labels stand and what they say.

// Where a label of the main window stands and what it says.
struct TLabelDesign {
    const char* Name;
    QRect Place;
    const char* Caption;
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
     {"lbl1", {16, 24, 233, 13}, "步进电机的静止转矩(HOLDING TORQUE)"},
     {"lbl2", {328, 32, 25, 13}, "mNm"},
     &ramp::TRampParams::HoldingTorque},
    {"edt5",
     {248, 56, 65, 21},
     {"lbl7", {16, 56, 233, 13}, "步进电机的阻尼转矩(DETENT TORQUE)"},
     {"lbl8", {328, 64, 25, 13}, "mNm"},
     &ramp::TRampParams::DetentTorque},
    {"edt6",
     {248, 88, 65, 21},
     {"lbl9", {168, 88, 73, 13}, "固有步距角"},
     {"lbl10", {320, 96, 25, 13}, "度"},
     &ramp::TRampParams::StepAngle},
    {"edt4",
     {248, 120, 65, 21},
     {"lbl5", {104, 120, 145, 13}, "步进电机匀速运行频率"},
     {"lbl6", {320, 128, 25, 13}, "Hz"},
     &ramp::TRampParams::RunningFrequency},
    {"edt2",
     {248, 152, 65, 21},
     {"lbl3", {80, 152, 161, 13}, "时间常数(决定加减速快慢)"},
     {},
     &ramp::TRampParams::TimeConstant},
    {"edt3",
     {248, 184, 65, 21},
     {"lbl4", {200, 184, 41, 13}, "台阶数"},
     {},
     &ramp::TRampParams::PlateauCount},
    {"edt7",
     {248, 216, 65, 21},
     {"lbl11", {144, 216, 97, 13}, "步进电机细分数"},
     {},
     &ramp::TRampParams::MicrostepCount},
    {"edt8",
     {488, 248, 241, 21},
     {"lbl12", {400, 248, 89, 13}, "速度表宏名称"},
     {},
     &ramp::TRampParams::MacroName},
};

// Two blocks of the same five credit lines: top right (seen when widened) and bottom left.
inline constexpr TLabelDesign kCreditLabels[] = {
    {"lbl13", {602, 24, 113, 13}, credits::kSeries},
    {"lbl14", {512, 48, 201, 13}, credits::kTitle},
    {"lbl15", {545, 72, 169, 13}, credits::kMaker},
    {"lbl16", {588, 92, 126, 15}, credits::kEmail},
    {"lbl17", {632, 116, 85, 15}, credits::kMessaging},
    {"lbl18", {26, 616, 113, 13}, credits::kSeries},
    {"lbl19", {160, 616, 201, 13}, credits::kTitle},
    {"lbl20", {25, 632, 169, 13}, credits::kMaker},
    {"lbl21", {26, 647, 126, 15}, credits::kEmail},
    {"lbl22", {160, 648, 85, 15}, credits::kMessaging},
};

// The text an entry starts with: the calculation's own initial text for its parameter.
inline std::string_view InitialText(const TEntryDesign& entry) {
    for (const formats::TInput& parameter : formats::RampTexts())
        if (parameter.Field == entry.Field)
            return parameter.Initial;
    return {};
}
