/*
 * Keeps the latest distinct ramps, newest first, as shared records that do not change. Add puts a
 * ramp in front, and Before lists the others for comparison with the shown one.
 */
#include "application/RampHistory.h"

#include <algorithm>

namespace application {

namespace {

// Without a shown ramp nothing is the same, so Clear empties the history and Before skips no
// record.
bool Same(const std::shared_ptr<const TRampRecord>& kept, const std::optional<TRampRecord>& ramp) {
    return ramp && SameRamp(kept->Shape, ramp->Shape);
}

} // namespace

void TRampHistory::Add(const TRampRecord& ramp) {
    if (!DrawsAsARamp(ramp))
        return;
    // Erasing first moves a repeated ramp to the front with its newest record, instead of keeping
    // it twice.
    std::erase_if(ramps_, [&](const auto& kept) { return SameRamp(kept->Shape, ramp.Shape); });
    ramps_.push_front(std::make_shared<const TRampRecord>(ramp));
    // The ramp shown and the four before it.
    if (ramps_.size() > kEarlier + 1)
        ramps_.pop_back();
}

void TRampHistory::Clear(const std::optional<TRampRecord>& shown) {
    std::erase_if(ramps_, [&](const auto& kept) { return !Same(kept, shown); });
}

std::vector<std::shared_ptr<const TRampRecord>>
TRampHistory::Before(const std::optional<TRampRecord>& shown) const {
    std::vector<std::shared_ptr<const TRampRecord>> before;
    // The limit matters when the shown ramp is not in the history: five records may be kept, but
    // four are returned.
    for (const auto& kept : ramps_)
        if (!Same(kept, shown) && before.size() < kEarlier)
            before.push_back(kept);
    return before;
}

} // namespace application
