#pragma once
// The tuning history: one row per apply-and-measure, with the gains written, the step test
// it ran, the figures and the aligned trace; and the history file's text (one drive's rows,
// kept beside its backups).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tuning/gains.h"
#include "tuning/step_measurement.h"

namespace pellam::tuning {

struct HistoryRow {
    std::string time; // local time of the measurement, "2026-12-14 06:01:02"
    Gains gains;
    std::int32_t amplitudeDrive = 0; // step amplitude in drive units
    std::int32_t switchingDrive = 0; // switching time in 80 us units
    int channel1Index = -1;          // the channels' list entries (VREF, VFDB ...)
    int channel2Index = -1;
    int cycle = 1;
    double samplePeriodUs = 80;
    std::optional<MeasuredFigures> figures; // nothing when the trace held no step
    bool tripped = false;                   // the guard stopped the drive on this one
    std::string note;                       // why it tripped, in English; empty otherwise
    std::vector<std::int32_t> channel1;     // aligned, in the channel's units (rpm for speeds)
    std::vector<std::int32_t> channel2;
};

// The history file's text: a first line naming the format, then one line per row.
std::string historyText(const std::vector<HistoryRow>& rows);
// Reads a history file's text; throws form::EConvertError with the line number on a line it
// cannot read (a file this program did not write, or a damaged one), so nothing half-read
// is taken.
std::vector<HistoryRow> parseHistory(const std::string& text);

} // namespace pellam::tuning
