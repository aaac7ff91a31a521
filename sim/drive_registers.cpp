// Register defaults and the read-all order.
#include "drive_registers.h"

namespace pellam::sim {
namespace {

struct Default {
    int code;
    std::int16_t value;
};

// A drive configured for a 2500-line encoder motor with 4 pole pairs, 1.5 A rated, in digital
// speed mode under PC control.
constexpr Default kDefaults[] = {
    {1, 0x0000},  // Enb_word: PC control, direction normal
    {2, 0x0004},  // Con_word: mode 4 (digital speed), ramps off
    {5, 0},       // Pos_Set
    {6, 0},       // Speed_Set
    {8, 0},       // Iq_Set
    {9, 0x0A0A},  // position ramps: acceleration 10, deceleration 10
    {10, 0x0A0A}, // speed ramps
    {14, 1},      // scope cycle
    {15, 0x98},   // scope channels: PREF on 1, PFDB on 2
    {16, 100},    // step-test amplitude
    {17, 16484},  // step-test time 100 (+16384)
    {18, 7500},   // ILimit 300 % x 25
    {19, 800},    // second copy of KpIq
    {20, 100},    // second copy of KiIq
    {21, 32000},  // second copy of IqLimit
    {22, 800},    // KpIq
    {23, 100},    // KiIq
    {24, 32000},  // IqLimit
    {26, 100},    // KpP
    {27, 0},      // KdP
    {28, 0},      // KfP
    {29, 16384},  // VLimit 3000 rpm
    {32, 2500},   // EncPpr
    {33, 625},    // Enc_Offset: 90 degrees at 2500 lines and 4 pole pairs
    {34, 4},      // Enc_Poles
    {35, 2500},   // T_Re 100 % x 25
    {36, 0},      // EncoderN: ordinary encoder
    {48, 3750},   // Overload 150 % x 25
    {49, 1},      // Ele_gear_Num
    {50, 1},      // Ele_gear_Den
    {51, 1},      // Pos_Mode: pulse and direction
    {64, 1000},   // KpV
    {65, 50},     // KiV
    {66, 0},      // KdV
    {80, 10},     // Pos_complete
    {81, 0},      // rated voltage: AC 220 V
    {83, 0},      // AI_repairP
    {84, 0},      // AI_repairN
    {85, 15},     // RatedCurrent 1.5 A
    {86, 20},     // AI_dead
};

// Reply codes 129, 130, 133, 134, 136, 137, 138, 144 ... 214, less 128.
constexpr int kReadAll[] = {1,  2,  5,  6,  8,  9,  10, 16, 17, 18, 19, 20, 21,
                            22, 23, 24, 26, 27, 28, 29, 32, 33, 34, 35, 36, 48,
                            49, 50, 51, 64, 65, 66, 80, 81, 83, 84, 85, 86};

} // namespace

DriveRegisters::DriveRegisters() {
    for (const auto& d : kDefaults) {
        values_[d.code] = d.value;
    }
}

bool DriveRegisters::isWritable(int code) {
    if (code == reg::RatedVoltage) {
        return false;
    }
    for (const auto& d : kDefaults) {
        if (d.code == code) {
            return true;
        }
    }
    return false;
}

std::span<const int> DriveRegisters::readAllCodes() {
    return kReadAll;
}

std::int16_t DriveRegisters::get(int code) const {
    if (code < 0 || code >= static_cast<int>(values_.size()) || !values_[code]) {
        return 0;
    }
    return *values_[code];
}

bool DriveRegisters::set(int code, std::int16_t value) {
    if (code < 0 || code >= static_cast<int>(values_.size()) || !values_[code]) {
        return false;
    }
    values_[code] = value;
    return true;
}

} // namespace pellam::sim
