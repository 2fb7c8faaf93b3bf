#pragma once

#include "formats/Inputs.h"
#include "ramp/RampSummary.h"
#include "ramp/RampTypes.h"
#include "ramp/SpeedTableLine.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace application {

// One calculation as far as its table got: what it was asked, the ramp's quantities and the
// plateaus the table received. Faces draw it, compare it, and export it by calculating its
// request again, so that a file holds exactly what the command line prints for it.
struct TRampRecord {
    formats::TDocumentInputs Request;
    ramp::TRampShape Shape;
    std::vector<ramp::TPlateau> Plateaus;
    // The fault that ended the ramp early.
    std::optional<ramp::ERampError> Fault;
    // The first plateau that asks more acceleration than the model gives.
    std::optional<ramp::TAccelerationExcess> Excess;

    ramp::TRampSummary Summary() const;
};

// The speed-table lines of a kept ramp, as its calculation delivered them: a face that shows a
// few at a time writes them again rather than keep them all.
class TRampLines {
public:
    explicit TRampLines(const TRampRecord& ramp);

    // The line of the plateau at `place` (from 0), valid until the next call.
    std::string_view Line(std::size_t place);

private:
    const TRampRecord& ramp_;
    ramp::TSpeedTableLines lines_;
};

// Whether two requests hold the same texts, the decimal separator and the options among them:
// what a face's entries must still hold for its ramp to be the one they show.
bool SameTexts(const formats::TDocumentInputs& a, const formats::TDocumentInputs& b);

// Whether two calculations computed the same ramp, whatever texts they read ("0.1" or "0.10",
// any macro name): the quantities the plateaus are computed from are equal, and so then are
// the plateaus.
bool SameRamp(const ramp::TRampShape& a, const ramp::TRampShape& b);

// Whether `ramp` draws as an acceleration to compare others with: complete, with plateaus, a
// ramp time and a slice time above 0, and no negative speed. Others would stretch the axes of
// every plot they were drawn behind and show nothing of their own.
bool DrawsAsARamp(const TRampRecord& ramp);

} // namespace application
