/*
 * Builds the inputs and the kept ramp that the calculation tests start from. WorkedTexts gives the
 * worked example's entries and lays a test's changes over them; Calculated sends the result
 * through application::Calculate and hands back just the ramp, so a test names only the entries it
 * varies.
 */
#pragma once

// A calculation of the worked example as a face keeps it, with some of its texts changed.
#include "application/Calculation.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline application::TGivenTexts
WorkedTexts(const std::vector<std::pair<std::string_view, std::string>>& changes = {}) {
    application::TGivenTexts given;
    for (const auto& [key, text] :
         std::vector<std::pair<std::string_view, std::string>>{{"holding", "50"},
                                                               {"detent", "2"},
                                                               {"step-angle", "1.8"},
                                                               {"frequency", "2500"},
                                                               {"time-constant", "0.1"},
                                                               {"plateaus", "10"},
                                                               {"microsteps", "8"},
                                                               {"macro", "M"}})
        given.Give(key, text);
    // Given after the worked example's own texts, so that a key named in both ends with the
    // changed text.
    for (const auto& [key, text] : changes)
        given.Give(key, text);
    return given;
}

inline application::TRampRecord
Calculated(const std::vector<std::pair<std::string_view, std::string>>& changes = {},
           char32_t separator = U'.') {
    // value() throws std::bad_optional_access when no ramp was kept, as with "plateaus" of "0".
    // Texts that fault once the table has begun, such as "microsteps" of "x", still yield a ramp,
    // cut short.
    return application::Calculate(WorkedTexts(changes), separator).Ramp.value();
}
