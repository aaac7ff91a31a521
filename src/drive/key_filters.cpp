// Key filters of the numeric edits: each filtered edit lets through backspace, blank, the
// point and the digits, and the signed ones the minus sign too. Every other key, control
// keys such as Enter included, is discarded. Enc_PolesEdit is deliberately unfiltered.
#include <array>

#include "ui/frm_main.h"

namespace pellam::ui {

namespace {

constexpr char Backspace = 8;

char unsignedKey(char key) {
    const bool passes = key == Backspace || key == ' ' || key == '.' || (key >= '0' && key <= '9');
    return passes ? key : '\0';
}

char signedKey(char key) {
    return key == '-' ? key : unsignedKey(key);
}

enum class KeySet { Signed, Unsigned };

struct FilteredEdit {
    form::Edit TFrmMain::*edit;
    KeySet set;
};

constexpr std::array<FilteredEdit, 32> FilteredEdits{{
    // Parameter tab
    {&TFrmMain::Pos_SetEdit, KeySet::Signed},
    {&TFrmMain::PosAccEdit, KeySet::Unsigned},
    {&TFrmMain::PosDecEdit, KeySet::Unsigned},
    {&TFrmMain::Ele_gear_NumEdit, KeySet::Unsigned},
    {&TFrmMain::Ele_gear_DenEdit, KeySet::Unsigned},
    {&TFrmMain::KpPEdit, KeySet::Unsigned},
    {&TFrmMain::KdPEdit, KeySet::Unsigned},
    {&TFrmMain::KfPEdit, KeySet::Unsigned},
    {&TFrmMain::VLimitEdit, KeySet::Unsigned},
    {&TFrmMain::Speed_SetEdit, KeySet::Signed},
    {&TFrmMain::SpdAccEdit, KeySet::Unsigned},
    {&TFrmMain::SpdDecEdit, KeySet::Unsigned},
    {&TFrmMain::KpVEdit, KeySet::Unsigned},
    {&TFrmMain::KiVEdit, KeySet::Unsigned},
    {&TFrmMain::KdVEdit, KeySet::Unsigned},
    {&TFrmMain::ILimitEdit, KeySet::Unsigned},
    {&TFrmMain::T_ReEdit, KeySet::Unsigned},
    {&TFrmMain::Iq_SetEdit, KeySet::Signed},
    {&TFrmMain::KpIqEdit, KeySet::Unsigned},
    {&TFrmMain::KiIqEdit, KeySet::Unsigned},
    {&TFrmMain::AI_deadEdit, KeySet::Unsigned},
    {&TFrmMain::AI_repairNEdit, KeySet::Unsigned},
    {&TFrmMain::AI_repairPEdit, KeySet::Unsigned},
    {&TFrmMain::Pos_completeEdit, KeySet::Unsigned},
    // Factory tab
    {&TFrmMain::EncPprEdit, KeySet::Signed},
    {&TFrmMain::Enc_Offset_tempEdit, KeySet::Unsigned},
    {&TFrmMain::current_scaleEdit, KeySet::Unsigned},
    {&TFrmMain::Uart_IqNEdit, KeySet::Unsigned},
    {&TFrmMain::IqLimitEdit, KeySet::Unsigned},
    // Oscilloscope tab: sample period and step test
    {&TFrmMain::CycleEdit, KeySet::Unsigned},
    {&TFrmMain::DataEdit, KeySet::Signed},
    {&TFrmMain::TimeEdit, KeySet::Unsigned},
}};

} // namespace

void TFrmMain::installKeyFilters() {
    for (const FilteredEdit& entry : FilteredEdits) {
        (this->*entry.edit).OnKeyPress = entry.set == KeySet::Signed ? signedKey : unsignedKey;
    }
}

} // namespace pellam::ui
