/*
 * Counts, for the progress bar, the frames sent by write-all and by a capture's set-up, from the
 * rows of their stage tables.
 */
#include "cli/command_frames.h"

#include <algorithm>

#include "protocol/stage_tables.h"

namespace pellam::cli {
namespace {

// A row whose command is 0 sends no frame, so it is not counted.
int framesOf(const protocol::StageTable& table) {
    return static_cast<int>(
        std::count_if(table.rows.begin(), table.rows.end(),
                      [](const protocol::StageRow& row) { return row.command != 0; }));
}

} // namespace

int writeAllFrames() {
    return framesOf(protocol::positionGroup()) + framesOf(protocol::speedGroup()) +
           framesOf(protocol::currentGroup()) + framesOf(protocol::generalGroup()) +
           framesOf(protocol::factoryGroup());
}

int captureFrames() {
    return framesOf(protocol::scopeCaptureSetUp());
}

} // namespace pellam::cli
