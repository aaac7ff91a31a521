#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "drive/parameter_set_arrival.h"
#include "drive/parameter_table.h"
#include "support/fake_comm_port.h"
#include "support/fake_ui_services.h"
#include "ui/frm_main.h"

namespace pellam::drive {
namespace {

// The keyed rows come first, in the parameter file's order; each key names one parameter
// the drive reports, is found by its exact spelling, and no keyless row is found.
TEST(ParameterTable, KeyedRowsComeFirstAndEachKeyFindsItsRow) {
    const auto rows = parameterTable();
    ASSERT_LT(fileKeyCount(), rows.size());
    std::set<std::string> keys;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ParameterRow& row = rows[i];
        const std::string key = row.key;
        SCOPED_TRACE(std::string(row.control) + " " + key);
        if (i >= fileKeyCount()) {
            EXPECT_EQ(key, "");
            continue;
        }
        ASSERT_FALSE(key.empty());
        EXPECT_TRUE(keys.insert(key).second) << "key twice";
        EXPECT_EQ(rowForKey(key), &row);
        EXPECT_NE(row.replyCode, 0) << "a stored parameter the drive never reports";
        std::string otherCase = key;
        for (char& c : otherCase) {
            c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                              : std::tolower(c));
        }
        EXPECT_EQ(rowForKey(otherCase), nullptr);
    }
    EXPECT_EQ(rowForKey(""), nullptr);
}

TEST(ParameterTable, CodesAndControlsAreConsistent) {
    testing::FakeCommPort comm;
    testing::FakeUiServices services;
    ui::TFrmMain form(comm, services);
    for (const ParameterRow& row : parameterTable()) {
        // A reply carries the register number + 128: the write code + 128 where the value
        // is written too.
        if (row.writeCode != 0 && row.replyCode != 0) {
            EXPECT_EQ(row.replyCode, row.writeCode + 128) << row.control;
        }
        if (row.replyCode != 0) {
            EXPECT_GT(row.replyCode, 128) << row.control;
        }
        // The named control exists.
        ASSERT_NE(form.find(row.control), nullptr) << row.control;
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

// A set is whole only when every register the table reads has come: the ramp registers once
// for their two keys, the keyless copies too; what is missing is named for a person.
TEST(ParameterSetArrival, NamesEveryExpectedCodeThatHasNotArrived) {
    const std::vector<int>& expected = expectedParameterReplyCodes();
    EXPECT_EQ(expected.size(), 38u);
    ParameterSetArrival arrived;
    EXPECT_EQ(arrived.missingCodes(), expected);
    for (const int code : expected) {
        if (code != 154 && code != 137 && code != 147) {
            arrived.take(code);
        }
    }
    EXPECT_EQ(arrived.missingCodes(), (std::vector<int>{137, 147, 154}));
    EXPECT_FALSE(arrived.complete());
    EXPECT_EQ(replyCodeName(154), "KpP");
    EXPECT_EQ(replyCodeName(137), "PosAcc/PosDec");
    EXPECT_EQ(replyCodeName(147), "KpIqEdit (147)");
}

} // namespace
} // namespace pellam::drive
