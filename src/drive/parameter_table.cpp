/*
 * Holds one constant table of parameter rows. Each row ties a file key and a control to a write
 * code, a reply code, a scaling, a source, a field of HeldValues and a range. The first 35 rows
 * are the ones with file keys; keyless protocol rows follow, and key lookups search only the first
 * part. An index built on first use maps each code 0 to 255 to the rows using it. Several rows may
 * share a code (PosAcc and PosDec on 9 and 137), and a code may have none. readHeld and writeHeld
 * reach a HeldValues member through a 16-bit or a 32-bit member pointer, whichever the field
 * holds.
 */
#include "drive/parameter_table.h"

#include <array>
#include <vector>

namespace pellam::drive {
namespace {

using H = HeldValues;

// n names a 16-bit member and w a 32-bit one. A HeldField then has at most one of the two pointers
// set, which readHeld and writeHeld rely on.
constexpr HeldField n(std::int16_t H::*field) {
    return HeldField{field, nullptr};
}
constexpr HeldField w(std::int32_t H::*field) {
    return HeldField{nullptr, field};
}
// Neither pointer is set: readHeld gives 0 and writeHeld does nothing, as for DataEdit and
// TimeEdit.
constexpr HeldField none{};

constexpr ValueRange r(std::int32_t low, std::int32_t high) {
    return ValueRange{low, high};
}
constexpr ValueRange none_r{}; // no text to check: lists, boxes and buttons

// Short names so the table's source column stays narrow.
constexpr auto S = Source::Stage;
constexpr auto Send = Source::Send;

// clang-format off
constexpr ParameterRow kRows[] = {
    // key            control                  write reply scaling                  source held, frame held, range
    {"EncPpr",       "EncPprEdit",            32, 160, Scaling::Plain,          S,    n(&H::EncPpr), none, r(0, 10000)},
    {"Enc_Offset",   "Enc_Offset_tempEdit",   33, 161, Scaling::EncoderOffset,  S,    n(&H::Enc_Offset), none, r(0, 360)},
    {"Enc_Poles",    "Enc_PolesEdit",         34, 162, Scaling::EncoderPoles,   S,    n(&H::Enc_Poles), none, r(1, 255)},
    {"EncoderN",     "EncoderN1RadioButton",  36, 164, Scaling::EncoderType,    Send, n(&H::EncoderN), none, none_r},
    {"RatedVoltage", "RatedVoltageComboBox",  0,  209, Scaling::RatedVoltage,   S,    none, none, none_r},
    {"RatedCurrent", "current_scaleEdit",     85, 213, Scaling::RatedCurrent,   S,    n(&H::RatedCurrent), none, r(0, 32767)},
    {"Overload",     "Uart_IqNEdit",          48, 176, Scaling::Percent,        S,    n(&H::Overload), none, r(0, 300)},
    {"IqLimit",      "IqLimitEdit",           24, 152, Scaling::Plain,          S,    n(&H::IqLimit), none, r(0, 32767)},
    {"Con_word",     "ControlModeComboBox",   2,  130, Scaling::ControlWord,    S,    n(&H::Con_word), none, none_r},
    {"Enb_word",     "ControlComboBox",       1,  129, Scaling::EnableWord,     S,    n(&H::Enb_word), none, none_r},
    {"Pos_Mode",     "Pos_Mode0RadioButton",  51, 179, Scaling::PulseMode,      S,    n(&H::Pos_Mode), none, none_r},
    {"AI_dead",      "AI_deadEdit",           86, 214, Scaling::Plain,          S,    n(&H::AI_dead), none, r(0, 16384)},
    {"AI_repairP",   "AI_repairPEdit",        83, 211, Scaling::Plain,          S,    n(&H::AI_repairP), none, r(0, 16384)},
    {"AI_repairN",   "AI_repairNEdit",        84, 212, Scaling::Plain,          S,    n(&H::AI_repairN), none, r(0, 16384)},
    {"Pos_complete", "Pos_completeEdit",      80, 208, Scaling::Plain,          S,    n(&H::Pos_complete), none, r(0, 32767)},
    {"Pos_Set",      "Pos_SetEdit",           5,  133, Scaling::Plain,          Send, n(&H::Pos_Set), none, r(-32767, 32767)},
    {"PosAcc",       "PosAccEdit",            9,  137, Scaling::RampHighMasked, S,    n(&H::PosAcc), none, r(0, 255)},
    {"PosDec",       "PosDecEdit",            9,  137, Scaling::RampLowMasked,  S,    n(&H::PosDec), none, r(0, 255)},
    {"Ele_gear_Num", "Ele_gear_NumEdit",      49, 177, Scaling::Gear,           S,    w(&H::Ele_gear_Num), none, r(1, 65535)},
    {"Ele_gear_Den", "Ele_gear_DenEdit",      50, 178, Scaling::Gear,           S,    w(&H::Ele_gear_Den), none, r(1, 65535)},
    {"KpP",          "KpPEdit",               26, 154, Scaling::Plain,          S,    n(&H::KpP), none, r(0, 32767)},
    {"KdP",          "KdPEdit",               27, 155, Scaling::Plain,          S,    n(&H::KdP), none, r(0, 32767)},
    {"KfP",          "KfPEdit",               28, 156, Scaling::Plain,          S,    n(&H::KfP), none, r(0, 32767)},
    {"VLimit",       "VLimitEdit",            29, 157, Scaling::SpeedTruncated, S,    n(&H::VLimit), none, r(0, 5000)},
    {"Speed_Set",    "Speed_SetEdit",         6,  134, Scaling::SpeedRounded,   Send, n(&H::Speed_Set), none, r(-5500, 5500)},
    {"SpdAcc",       "SpdAccEdit",            10, 138, Scaling::RampHigh,       S,    n(&H::SpdAcc), none, r(0, 255)},
    {"SpdDec",       "SpdDecEdit",            10, 138, Scaling::RampLow,        S,    n(&H::SpdDec), none, r(0, 255)},
    {"KpV",          "KpVEdit",               64, 192, Scaling::Plain,          S,    n(&H::KpV), none, r(0, 32767)},
    {"KiV",          "KiVEdit",               65, 193, Scaling::Plain,          S,    n(&H::KiV), none, r(0, 32767)},
    {"KdV",          "KdVEdit",               66, 194, Scaling::Plain,          S,    n(&H::KdV), none, r(0, 32767)},
    {"ILimit",       "ILimitEdit",            18, 146, Scaling::Percent,        S,    n(&H::ILimit), none, r(0, 300)},
    {"T_Re",         "T_ReEdit",              35, 163, Scaling::Percent,        S,    n(&H::T_Re), none, r(0, 300)},
    {"Iq_Set",       "Iq_SetEdit",            8,  136, Scaling::Percent,        Send, n(&H::Iq_Set), none, r(-300, 300)},
    {"KpIq",         "KpIqEdit",              22, 150, Scaling::Plain,          S,    n(&H::KpIq), none, r(0, 32767)},
    {"KiIq",         "KiIqEdit",              23, 151, Scaling::Plain,          S,    n(&H::KiIq), none, r(0, 32767)},
    // Protocol values without a file key.
    {"",             "KpIqEdit",              19, 147, Scaling::Copy,           S,    n(&H::KpIq2), none, r(0, 32767)},
    {"",             "KiIqEdit",              20, 148, Scaling::Copy,           S,    n(&H::KiIq2), none, r(0, 32767)},
    // The second current-limit frame carries the first copy, as the drive has always got it.
    {"",             "IqLimitEdit",           21, 149, Scaling::Copy,           S,    n(&H::IqLimit2), n(&H::IqLimit), r(0, 32767)},
    {"",             "DataEdit",              16, 144, Scaling::Plain,          Send, none, none, r(-32767, 32767)},
    {"",             "TimeEdit",              17, 145, Scaling::StepTime,       Send, none, none, r(0, 49151)},
    {"",             "CycleEdit",             14,   0, Scaling::Plain,          Send, none, none, r(0, 32767)},
    {"",             "CH1ComboBox",           15,   0, Scaling::ScopeChannels,  Send, none, none, none_r},
};
// clang-format on

constexpr std::size_t kFileKeys = 35;

// Codes index the arrays directly, so every write and reply code in the table must stay below 256.
// Code 0 means "none" and is not indexed: RatedVoltage has no write code, and CycleEdit and
// CH1ComboBox have no reply code. Rows under one code keep table order, for example byWrite[9]
// holds PosAcc, then PosDec.
struct Index {
    std::array<std::vector<const ParameterRow*>, 256> byWrite;
    std::array<std::vector<const ParameterRow*>, 256> byReply;
    Index() {
        for (const ParameterRow& row : kRows) {
            if (row.writeCode != 0) {
                byWrite[row.writeCode].push_back(&row);
            }
            if (row.replyCode != 0) {
                byReply[row.replyCode].push_back(&row);
            }
        }
    }
};

// A function-local static, built on the first call. The language makes that first construction
// happen once even when several threads make the call.
const Index& index() {
    static const Index built;
    return built;
}

// A code outside 0 to 255 yields an empty span instead of an out-of-bounds index. The span points
// into the static index, so it stays valid for the program's lifetime.
std::span<const ParameterRow* const>
rowsIn(const std::array<std::vector<const ParameterRow*>, 256>& by, int code) {
    if (code < 0 || code > 255) {
        return {};
    }
    const auto& rows = by[static_cast<std::size_t>(code)];
    return {rows.data(), rows.size()};
}

} // namespace

std::span<const ParameterRow> parameterTable() {
    return kRows;
}

std::size_t fileKeyCount() {
    return kFileKeys;
}

// Relies on the rows with file keys coming first in the table.
std::span<const ParameterRow> fileRows() {
    return parameterTable().first(kFileKeys);
}

std::span<const ParameterRow* const> rowsForWriteCode(int code) {
    return rowsIn(index().byWrite, code);
}

std::span<const ParameterRow* const> rowsForReplyCode(int code) {
    return rowsIn(index().byReply, code);
}

// Only the first kFileKeys rows are searched, so the keyless protocol rows are never found by key.
// An unknown key returns nullptr.
const ParameterRow* rowForKey(const std::string& key) {
    for (std::size_t i = 0; i < kFileKeys; ++i) {
        if (key == kRows[i].key) {
            return &kRows[i];
        }
    }
    return nullptr;
}

// The 16-bit field is tried first and sign-extended: a held -5 reads as -5.
std::int32_t readHeld(const HeldValues& held, const HeldField& field) {
    if (field.narrow != nullptr) {
        return held.*field.narrow;
    }
    if (field.wide != nullptr) {
        return held.*field.wide;
    }
    return 0;
}

// The value goes through uint16 so only its low 16 bits are kept, and the conversion is well
// defined: 65535 is stored as -1 and 40000 as -25536. A 32-bit field takes the value unchanged.
void writeHeld(HeldValues& held, const HeldField& field, std::int32_t value) {
    if (field.narrow != nullptr) {
        held.*field.narrow = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    } else if (field.wide != nullptr) {
        held.*field.wide = value;
    }
}

// These scalings belong to lists, radio buttons and combo boxes rather than edits. Every row with
// one of them has no range in the table. Copy and the other scalings show in an edit.
bool showsInEdit(const ParameterRow& row) {
    switch (row.scaling) {
    case Scaling::PulseMode:
    case Scaling::EncoderType:
    case Scaling::ControlWord:
    case Scaling::EnableWord:
    case Scaling::RatedVoltage:
    case Scaling::ScopeChannels:
        return false;
    default:
        return true;
    }
}

} // namespace pellam::drive
