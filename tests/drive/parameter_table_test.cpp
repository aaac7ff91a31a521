#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drive/parameter_table.h"
#include "support/fake_comm_port.h"
#include "support/fake_ui_services.h"
#include "ui/frm_main.h"

namespace pellam::drive {
namespace {

TEST(ParameterTable, FileKeysInFileOrder) {
    const std::vector<std::string> fileOrder = {
        "EncPpr",       "Enc_Offset",   "Enc_Poles",    "EncoderN", "RatedVoltage", "RatedCurrent",
        "Overload",     "IqLimit",      "Con_word",     "Enb_word", "Pos_Mode",     "AI_dead",
        "AI_repairP",   "AI_repairN",   "Pos_complete", "Pos_Set",  "PosAcc",       "PosDec",
        "Ele_gear_Num", "Ele_gear_Den", "KpP",          "KdP",      "KfP",          "VLimit",
        "Speed_Set",    "SpdAcc",       "SpdDec",       "KpV",      "KiV",          "KdV",
        "ILimit",       "T_Re",         "Iq_Set",       "KpIq",     "KiIq"};
    ASSERT_EQ(fileKeyCount(), fileOrder.size());
    const auto rows = parameterTable();
    for (std::size_t i = 0; i < fileOrder.size(); ++i) {
        EXPECT_EQ(rows[i].key, fileOrder[i]) << i;
        EXPECT_EQ(rowForKey(fileOrder[i]), &rows[i]);
    }
    for (std::size_t i = fileOrder.size(); i < rows.size(); ++i) {
        EXPECT_STREQ(rows[i].key, "") << rows[i].control;
    }
    EXPECT_EQ(rowForKey("kpp"), nullptr);
    EXPECT_EQ(rowForKey(""), nullptr);
}

TEST(ParameterTable, CodesAndControlsAreConsistent) {
    testing::FakeCommPort comm;
    testing::FakeUiServices services;
    ui::TFrmMain form(comm, services);
    std::set<int> replyCodes;
    for (const ParameterRow& row : parameterTable()) {
        if (row.writeCode != 0 && row.replyCode != 0) {
            EXPECT_EQ(row.replyCode, row.writeCode + 128) << row.control;
        }
        // The named control exists.
        ASSERT_NE(form.find(row.control), nullptr) << row.control;
        if (row.replyCode != 0) {
            replyCodes.insert(row.replyCode);
        }
    }
    // Only the ramp registers carry two parameters each.
    for (int code = 1; code < 256; ++code) {
        const std::size_t most = (code == 9 || code == 10) ? 2 : 1;
        EXPECT_LE(rowsForWriteCode(code).size(), most) << code;
        EXPECT_LE(rowsForReplyCode(code).size(), (code == 137 || code == 138) ? 2u : 1u) << code;
    }
    EXPECT_EQ(rowsForWriteCode(9).size(), 2u);
    EXPECT_EQ(rowsForReplyCode(138).size(), 2u);
    EXPECT_TRUE(rowsForWriteCode(300).empty());
    // Every reply code the decoder knows, and no other.
    const std::set<int> known = {129, 130, 133, 134, 136, 137, 138, 144, 145, 146, 147, 148, 149,
                                 150, 151, 152, 154, 155, 156, 157, 160, 161, 162, 163, 164, 176,
                                 177, 178, 179, 192, 193, 194, 208, 209, 211, 212, 213, 214};
    EXPECT_EQ(replyCodes, known);
}

TEST(ParameterTable, HeldFieldsKeepTheirWidth) {
    HeldValues held;
    const ParameterRow* gear = rowForKey("Ele_gear_Num");
    writeHeld(held, gear->held, 40000);
    EXPECT_EQ(held.Ele_gear_Num, 40000);
    EXPECT_EQ(readHeld(held, gear->held), 40000);
    const ParameterRow* kpp = rowForKey("KpP");
    writeHeld(held, kpp->held, 40000);
    EXPECT_EQ(held.KpP, static_cast<std::int16_t>(40000 - 65536));
    EXPECT_STREQ(rowForKey("KpP")->control, "KpPEdit");
}

} // namespace
} // namespace pellam::drive
