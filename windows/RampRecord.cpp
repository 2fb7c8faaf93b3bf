/*
 * Rebuilds a ramp's summary from its shape and the plateaus delivered, afresh on each call.
 */
#include "RampRecord.h"

ramp::TRampSummary TRampRecord::Summary() const {
    ramp::TRampSummary summary(Shape);
    for (const ramp::TPlateau& plateau : Plateaus)
        summary.Add(plateau);
    return summary;
}
