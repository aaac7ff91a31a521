// The range of every editable parameter, and the refusal of a write that would send a value
// outside one, before its first frame.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "drive/field_value.h"
#include "drive/parameter_table.h"
#include "protocol/link_fixture.h"

namespace pellam::drive {
namespace {

// What each edit may hold, as the window prints it beside the edit (the set-points as their
// buttons check them; the rated current in tenths of an ampere, as far as its frame field
// carries; the step test and the scope cycle as far as their frame fields carry).
const std::map<std::string, std::pair<std::int32_t, std::int32_t>> kExpectedRanges = {
    {"Pos_SetEdit", {-32767, 32767}}, {"PosAccEdit", {0, 255}},
    {"PosDecEdit", {0, 255}},         {"Ele_gear_NumEdit", {1, 65535}},
    {"Ele_gear_DenEdit", {1, 65535}}, {"KpPEdit", {0, 32767}},
    {"KdPEdit", {0, 32767}},          {"KfPEdit", {0, 32767}},
    {"VLimitEdit", {0, 5000}},        {"Speed_SetEdit", {-5500, 5500}},
    {"SpdAccEdit", {0, 255}},         {"SpdDecEdit", {0, 255}},
    {"KpVEdit", {0, 32767}},          {"KiVEdit", {0, 32767}},
    {"KdVEdit", {0, 32767}},          {"ILimitEdit", {0, 300}},
    {"T_ReEdit", {0, 300}},           {"Iq_SetEdit", {-300, 300}},
    {"KpIqEdit", {0, 32767}},         {"KiIqEdit", {0, 32767}},
    {"AI_deadEdit", {0, 16384}},      {"AI_repairPEdit", {0, 16384}},
    {"AI_repairNEdit", {0, 16384}},   {"Pos_completeEdit", {0, 32767}},
    {"EncPprEdit", {0, 10000}},       {"Enc_Offset_tempEdit", {0, 360}},
    {"Enc_PolesEdit", {1, 255}},      {"current_scaleEdit", {0, 32767}},
    {"Uart_IqNEdit", {0, 300}},       {"IqLimitEdit", {0, 32767}},
    {"DataEdit", {-32767, 32767}},    {"TimeEdit", {0, 49151}},
    {"CycleEdit", {0, 32767}},
};

// The text a control would hold for a number in its units.
std::string textFor(const ParameterRow& row, std::int64_t value) {
    if (row.scaling != Scaling::RatedCurrent) {
        return std::to_string(value);
    }
    return std::to_string(value / 10) + "." + std::to_string(value % 10);
}

TEST(FieldValue, EveryEditableParameterHasItsRangeAndItsEdgesHold) {
    testing::FakeCommPort comm;
    testing::FakeUiServices services;
    ui::TFrmMain form(comm, services);
    std::map<std::string, int> seen;
    for (const ParameterRow& row : parameterTable()) {
        SCOPED_TRACE(row.control);
        const bool edit = form.find(row.control)->kind() == form::ControlKind::Edit;
        ASSERT_EQ(row.range.exists(), edit) << "a typed value without a range, or the reverse";
        if (!edit) {
            continue;
        }
        ++seen[row.control];
        const auto expected = kExpectedRanges.at(row.control);
        EXPECT_EQ(row.range.low, expected.first);
        EXPECT_EQ(row.range.high, expected.second);
        const struct {
            std::int64_t value;
            FieldFault fault;
        } edges[] = {{row.range.low, FieldFault::None},
                     {row.range.high, FieldFault::None},
                     {std::int64_t{row.range.low} - 1, FieldFault::OutOfRange},
                     {std::int64_t{row.range.high} + 1, FieldFault::OutOfRange}};
        for (const auto& e : edges) {
            if (row.scaling == Scaling::RatedCurrent && e.value < 0) {
                continue; // no sign before an ampere text
            }
            const FieldCheck check = checkFieldText(row, textFor(row, e.value), 1);
            EXPECT_EQ(check.fault, e.fault) << e.value;
            if (e.fault == FieldFault::None) {
                EXPECT_EQ(check.value, e.value);
            }
        }
        for (const char* text : {"", "abc", "1 2", "99999999999"}) {
            EXPECT_EQ(checkFieldText(row, text, 1).fault, FieldFault::NotANumber) << text;
        }
    }
    EXPECT_EQ(seen.size(), kExpectedRanges.size());
}

TEST(FieldValue, RangesShowAsTheMessagesNameThem) {
    EXPECT_EQ(rangeText(*rowForKey("KpV"), 1), "0~32767");
    EXPECT_EQ(rangeText(*rowForKey("Iq_Set"), 1), "-300~300");
    EXPECT_EQ(rangeText(*rowForKey("RatedCurrent"), 1), "0.0~3276.7");
}

// Each group sends its typed fields once, in stage order.
TEST(FieldValue, FieldsSentByAGroupComeInStageOrderEachOnce) {
    std::vector<std::string> controls;
    for (const ParameterRow* row : fieldsSentBy(protocol::currentGroup())) {
        controls.emplace_back(row->control);
    }
    EXPECT_EQ(controls, (std::vector<std::string>{"KpIqEdit", "KiIqEdit", "Iq_SetEdit"}));
    EXPECT_EQ(fieldsSentBy(protocol::positionGroup()).size(), 9u);
    EXPECT_EQ(fieldsSentBy(protocol::factoryGroup()).size(), 6u);
}

} // namespace
} // namespace pellam::drive

namespace pellam::testing {
namespace {

class RangeRefusal : public LinkTest {};

// Nothing is sent, and one message names each offending field with its range.
TEST_F(RangeRefusal, AWriteWithAValueOutOfRangeSendsNothing) {
    form.KpVEdit.Text = "40000";
    form.ILimitEdit.Text = "400";
    form.KiVEdit.Text = "";
    form.WriteSwitchClick();
    form.Button4Click();
    form.EnglishUi = true;
    form.Button1Click(); // the position group is fine
    form.PosAccEdit.Text = "256";
    form.Button1Click();
    EXPECT_EQ(form.Sequencer.WriteAllStage, 0);
    EXPECT_EQ(form.Sequencer.SpeedGroupWrite, 0);
    EXPECT_EQ(form.Sequencer.PositionGroupWrite, 1);
    form.Sequencer.PositionGroupWrite = 0;
    EXPECT_EQ(tick(50), std::vector<std::string>{});
    const std::string speedFields = "参数超出范围：\n"
                                    "KpV \"40000\" （0~32767）\n"
                                    "KiV \"\" （0~32767）\n"
                                    "ILimit \"400\" （0~300）";
    EXPECT_EQ(services.messages,
              (std::vector<std::string>{speedFields, speedFields,
                                        "Value out of range:\nPos ramp Acc \"256\" (0~255)"}));
}

// Write-all looks at every group it writes before its first frame, the factory group
// included: one value out of range in any of them and nothing at all is sent.
TEST_F(RangeRefusal, WriteAllChecksEveryGroupItWritesBeforeTheFirstFrame) {
    const struct {
        form::Edit ui::TFrmMain::*edit;
        const char* text;
        const char* line;
    } offenders[] = {
        {&ui::TFrmMain::KpPEdit, "40000", "KpP \"40000\" （0~32767）"},
        {&ui::TFrmMain::KpVEdit, "40000", "KpV \"40000\" （0~32767）"},
        {&ui::TFrmMain::KiIqEdit, "40000", "KiIq \"40000\" （0~32767）"},
        {&ui::TFrmMain::AI_deadEdit, "20000", "零点死区 \"20000\" （0~16384）"},
        {&ui::TFrmMain::IqLimitEdit, "40000", "IqLimit \"40000\" （0~32767）"},
        {&ui::TFrmMain::Enc_PolesEdit, "0", "极对数 \"0\" （1~255）"},
    };
    for (const auto& o : offenders) {
        SCOPED_TRACE(o.line);
        const std::string before = (form.*o.edit).Text;
        (form.*o.edit).Text = o.text;
        services.messages.clear();
        form.WriteSwitchClick();
        EXPECT_EQ(form.Sequencer.WriteAllStage, 0);
        EXPECT_EQ(services.messages,
                  std::vector<std::string>{"参数超出范围：\n" + std::string(o.line)});
        EXPECT_EQ(tick(100), std::vector<std::string>{});
        (form.*o.edit).Text = before;
    }
}

// A text changed to a value out of range during a running write is refused when its stage
// comes up: that parameter is not sent, the error names it, and the group goes on.
TEST_F(RangeRefusal, AValueChangedDuringTheWriteIsRefusedAtItsStage) {
    form.Button6Click();
    form.KiIqEdit.Text = "32768";
    EXPECT_EQ(runAnswering(), (std::vector<int>{22, 19, 8}));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], "参数超出范围：\nKiIq \"32768\" （0~32767）");
}

} // namespace
} // namespace pellam::testing
