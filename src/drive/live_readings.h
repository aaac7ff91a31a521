#pragma once
// What the live status keeps between two status groups: the last status word, the high
// words of the two 32-bit positions (they arrive before their low words) and the last five
// speed readings, whose mean is shown.

#include <array>
#include <cstdint>

namespace pellam::drive {

struct LiveReadings {
    std::uint16_t StatusWord = 0;
    std::uint16_t PrefHighWord = 0;
    std::uint16_t PfdbHighWord = 0;
    std::array<double, 5> SpeedHistory{};
    int SpeedHistoryIndex = 0;

    // Keeps a speed reading in place of the oldest one.
    void recordSpeed(double rpm) {
        SpeedHistoryIndex = SpeedHistoryIndex + 1 >= static_cast<int>(SpeedHistory.size())
                                ? 0
                                : SpeedHistoryIndex + 1;
        SpeedHistory[static_cast<std::size_t>(SpeedHistoryIndex)] = rpm;
    }
    // The mean of the last five readings; until five have come it includes the zeros the
    // history starts with.
    double meanSpeed() const {
        return (SpeedHistory[0] + SpeedHistory[1] + SpeedHistory[2] + SpeedHistory[3] +
                SpeedHistory[4]) /
               5;
    }
};

} // namespace pellam::drive
