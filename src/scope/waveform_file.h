#pragma once
// The waveform file (*.osc): the oscilloscope trace as text, built from and read into plain
// values. Nothing here knows the window; the save and load commands apply the results.
//
// Layout: 255 lines, each ended by CR LF: the program and drive versions, the sampling
// period, the two channel selections, a column heading, then 250 rows of two samples, each
// padded with blanks to 6 characters. Row k holds element k and element 250 + k of the
// 502 samples (channel 1 in 0..250, channel 2 in 251..501), so channel 2's last two samples
// are not stored. Files that the drive's users already have are laid out so, and other
// programs read them: the layout stays.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/read_error.h"

namespace pellam::scope {

inline constexpr std::size_t kScopeSampleCount = 502;
inline constexpr std::size_t kWaveformRows = 250;
inline constexpr std::size_t kWaveformHeaderLines = 5;

// What a saved trace is made of.
struct WaveformTrace {
    std::string softwareVersion;   // the About window's version text, blanks included
    std::string driveVersionText;  // the drive version as shown, "0" while none was read
    std::int32_t driveVersion = 0; // 202 for 2.02; picks the period text
    std::string cycle;             // the sampling cycle count as typed
    int channel1Index = 0;
    std::string channel1Name;
    int channel2Index = 0;
    std::string channel2Name;
    std::array<std::int32_t, kScopeSampleCount> samples{};
};

// The sample period a drive of this version records with: "*62.5us" from 8.00, else "*80us".
std::string periodText(std::int32_t driveVersion);

// The 255 lines of the file, each ended by CR LF.
std::string buildWaveformText(const WaveformTrace& trace);

struct WaveformSample {
    std::size_t element; // index into the 502 samples
    std::int32_t value;
};

// What a file's text says, in the order a load applies it. Reading stops at the first value
// that does not convert; everything before it is here and `error` says where and why.
struct WaveformReading {
    bool hasHeader = false;  // more than four lines: cycle and periodLabel were read
    std::string cycle;       // the sampling cycle text
    std::string periodLabel; // "*", the period text, "us"
    std::string axisTitle;   // empty when the period or the cycle did not convert
    std::optional<int> channel1Index;
    std::optional<int> channel2Index;
    // In file order, element k then 250 + k; once element 499 (channel 2's last stored
    // sample) was read, its value again for 500 and 501, which the file does not hold.
    std::vector<WaveformSample> samples;
    std::optional<files::ReadError> error;
};

// Reads the text of a waveform file (line ends CR LF, CR or LF). Lines 1 and 5 are not
// read; a text of 256 or more lines gives its header but no samples.
WaveformReading readWaveformText(std::string_view text);

} // namespace pellam::scope
