#pragma once

#include "application/RampRecord.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace application {

// The ramps of the last calculations that draw as ramps, for a face to draw behind the ramp it
// shows: that ramp and the four before it, each ramp once however often it was calculated.
class TRampHistory {
public:
    static constexpr std::size_t kEarlier = 4;

    // Keeps a calculation's ramp when it draws as a ramp; a ramp kept already becomes the most
    // recent.
    void Add(const TRampRecord& ramp);
    // Forgets every ramp but `shown`.
    void Clear(const std::optional<TRampRecord>& shown);
    // The ramps kept before `shown`, most recent first: at most four, none the same as it.
    std::vector<std::shared_ptr<const TRampRecord>>
    Before(const std::optional<TRampRecord>& shown) const;

private:
    std::deque<std::shared_ptr<const TRampRecord>> ramps_; // most recent first
};

} // namespace application
