/*
 * Recognises the two speed channels by list index and converts a span of speed samples to rpm in
 * place with drive::registerToRpmRounded.
 */
#include "scope/scope_trace.h"

#include "drive/scaling.h"
#include "protocol/command_vocabulary.h"

namespace pellam::scope {

bool isSpeedChannel(int listIndex) {
    return listIndex == protocol::ScopeSpeedReferenceIndex ||
           listIndex == protocol::ScopeSpeedFeedbackIndex;
}

void samplesToRpm(std::span<std::int32_t> samples) {
    for (std::int32_t& sample : samples) {
        sample = drive::registerToRpmRounded(sample);
    }
}

} // namespace pellam::scope
