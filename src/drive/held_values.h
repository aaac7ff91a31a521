#pragma once
// The program's copy of the drive's parameter registers: one value per parameter, 0 at
// start. All are signed 16-bit except the electronic gear (32-bit, holding 0 to 65535 as
// read from the drive). The meaning, codes and scaling of each are in the parameter table.

#include <cstdint>

namespace pellam::drive {

struct HeldValues {
    std::int16_t Enb_word = 0;
    std::int16_t Con_word = 0;
    std::int16_t Pos_Set = 0;
    std::int16_t Speed_Set = 0;
    std::int16_t Iq_Set = 0;
    std::int16_t PosAcc = 0;
    std::int16_t PosDec = 0;
    std::int16_t SpdAcc = 0;
    std::int16_t SpdDec = 0;
    std::int32_t Ele_gear_Num = 0;
    std::int32_t Ele_gear_Den = 0;
    std::int16_t KpP = 0;
    std::int16_t KdP = 0;
    std::int16_t KfP = 0;
    std::int16_t VLimit = 0;
    std::int16_t KpV = 0;
    std::int16_t KiV = 0;
    std::int16_t KdV = 0;
    std::int16_t ILimit = 0; // percent x 25
    std::int16_t T_Re = 0;   // percent x 25
    std::int16_t KpIq = 0;
    std::int16_t KiIq = 0;
    std::int16_t KpIq2 = 0; // second copies, each sent under a code of its own
    std::int16_t KiIq2 = 0;
    std::int16_t IqLimit = 0;
    std::int16_t IqLimit2 = 0;
    std::int16_t Pos_Mode = 0;
    std::int16_t AI_dead = 0;
    std::int16_t AI_repairP = 0;
    std::int16_t AI_repairN = 0;
    std::int16_t Pos_complete = 0;
    std::int16_t EncPpr = 0;
    std::int16_t Enc_Offset = 0;        // counts
    std::int32_t Enc_OffsetDegrees = 0; // the same offset in degrees
    std::int16_t Enc_Poles = 0;
    std::int16_t EncoderN = 0;     // 1 wire-saving, 0 ordinary
    std::int16_t RatedCurrent = 0; // tenths of an ampere
    std::int16_t Overload = 0;     // percent x 25
};

} // namespace pellam::drive
