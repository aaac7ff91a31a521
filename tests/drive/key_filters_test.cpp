#include <string>

#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using KeyFilters = WindowTest;

enum class Keys { Signed, Unsigned, All };

TEST_F(KeyFilters, EachEditTakesOnlyItsCharacterSet) {
    const struct {
        const char* edit;
        Keys keys;
    } edits[] = {
        {"Pos_SetEdit", Keys::Signed},
        {"PosAccEdit", Keys::Unsigned},
        {"PosDecEdit", Keys::Unsigned},
        {"Ele_gear_NumEdit", Keys::Unsigned},
        {"Ele_gear_DenEdit", Keys::Unsigned},
        {"KpPEdit", Keys::Unsigned},
        {"KdPEdit", Keys::Unsigned},
        {"KfPEdit", Keys::Unsigned},
        {"VLimitEdit", Keys::Unsigned},
        {"Speed_SetEdit", Keys::Signed},
        {"SpdAccEdit", Keys::Unsigned},
        {"SpdDecEdit", Keys::Unsigned},
        {"KpVEdit", Keys::Unsigned},
        {"KiVEdit", Keys::Unsigned},
        {"KdVEdit", Keys::Unsigned},
        {"ILimitEdit", Keys::Unsigned},
        {"T_ReEdit", Keys::Unsigned},
        {"Iq_SetEdit", Keys::Signed},
        {"KpIqEdit", Keys::Unsigned},
        {"KiIqEdit", Keys::Unsigned},
        {"AI_deadEdit", Keys::Unsigned},
        {"AI_repairNEdit", Keys::Unsigned},
        {"AI_repairPEdit", Keys::Unsigned},
        {"Pos_completeEdit", Keys::Unsigned},
        {"EncPprEdit", Keys::Signed},
        {"DataEdit", Keys::Signed},
        {"Enc_Offset_tempEdit", Keys::Unsigned},
        {"TimeEdit", Keys::Unsigned},
        {"current_scaleEdit", Keys::Unsigned},
        {"Uart_IqNEdit", Keys::Unsigned},
        {"IqLimitEdit", Keys::Unsigned},
        {"CycleEdit", Keys::Unsigned},
        {"Enc_PolesEdit", Keys::All},
    };
    // Key, passes the signed set, passes the unsigned set.
    const struct {
        char key;
        bool isSigned;
        bool isUnsigned;
    } keys[] = {
        {'0', true, true},   {'5', true, true},   {'9', true, true},    {'.', true, true},
        {' ', true, true},   {'\b', true, true},  {'-', true, false},   {'+', false, false},
        {'a', false, false}, {',', false, false}, {'\r', false, false}, {'\x16', false, false},
        {'$', false, false}, {'x', false, false}, {'/', false, false},  {':', false, false},
    };
    for (const auto& e : edits) {
        auto* edit = dynamic_cast<form::Edit*>(window.find(e.edit));
        ASSERT_NE(edit, nullptr) << e.edit;
        for (const auto& k : keys) {
            const bool expected = e.keys == Keys::All      ? true
                                  : e.keys == Keys::Signed ? k.isSigned
                                                           : k.isUnsigned;
            edit->Text = "7";
            EXPECT_EQ(edit->typeKey(k.key), expected) << e.edit << " key " << int{k.key};
            const std::string after = !expected       ? "7"
                                      : k.key == '\b' ? ""
                                                      : "7" + std::string(1, k.key);
            EXPECT_EQ(edit->Text, after) << e.edit << " key " << int{k.key};
        }
    }
}

} // namespace
} // namespace pellam::testing
