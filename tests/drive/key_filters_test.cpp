// The key filters as rules over every edit of the window: an edit whose text is written to
// the drive takes only what a number is typed with (digits, point, blank, backspace), a minus
// sign only in the five edits whose values can be negative, and a discarded key leaves the
// text as it was. Every other edit takes every key, as does the pole-pair edit, which is left
// unfiltered on purpose.
#include <set>
#include <string>

#include "drive/parameter_table.h"
#include "ui/window_fixture.h"

namespace pellam::testing {
namespace {

using KeyFilters = WindowTest;

const std::set<std::string> kSignedEdits = {"Pos_SetEdit", "Speed_SetEdit", "Iq_SetEdit",
                                            "DataEdit", "EncPprEdit"};
const std::string kUnfilteredOnPurpose = "Enc_PolesEdit";

// The edits whose text some command writes to the drive.
std::set<std::string> editsWrittenToTheDrive(const form::Form& window) {
    std::set<std::string> names;
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        if (row.writeCode != 0 && dynamic_cast<form::Edit*>(window.find(row.control))) {
            names.insert(row.control);
        }
    }
    return names;
}

struct Typed {
    std::string passed;  // every character the edit let through, in code order
    std::string altered; // characters discarded that changed the text all the same
};

// Types each character from 1 to 255 into the edit holding "7".
Typed typeEveryCharacter(form::Edit& edit) {
    Typed typed;
    for (int code = 1; code < 256; ++code) {
        const char key = static_cast<char>(code);
        edit.Text = "7";
        if (edit.typeKey(key)) {
            typed.passed.push_back(key);
        } else if (edit.Text != "7") {
            typed.altered.push_back(key);
        }
    }
    return typed;
}

TEST_F(KeyFilters, NumberKeysInEditsWrittenToTheDriveAMinusOnlyInTheSignedOnesAnyKeyElsewhere) {
    const auto written = editsWrittenToTheDrive(window);
    for (const std::string& name : kSignedEdits) {
        EXPECT_TRUE(written.contains(name)) << name << " is no edit written to the drive";
    }
    std::string everyKey;
    for (int code = 1; code < 256; ++code) {
        everyKey.push_back(static_cast<char>(code));
    }
    int filtered = 0;
    for (form::Control* control : window.controls()) {
        auto* edit = dynamic_cast<form::Edit*>(control);
        if (edit == nullptr) {
            continue;
        }
        const std::string& name = edit->name();
        std::string expected;
        if (edit->ReadOnly) {
            expected = "";
        } else if (written.contains(name) && name != kUnfilteredOnPurpose) {
            expected = kSignedEdits.contains(name) ? "\b -.0123456789" : "\b .0123456789";
            ++filtered;
        } else {
            expected = everyKey;
        }
        const Typed typed = typeEveryCharacter(*edit);
        EXPECT_EQ(typed.passed, expected) << name;
        EXPECT_EQ(typed.altered, "") << name;
    }
    EXPECT_EQ(filtered, static_cast<int>(written.size()) - 1);
}

TEST_F(KeyFilters, APassedKeyIsTypedAndBackspaceRemovesTheLastCharacter) {
    window.Pos_SetEdit.Text = "1";
    EXPECT_TRUE(window.Pos_SetEdit.typeKey('-'));
    EXPECT_TRUE(window.Pos_SetEdit.typeKey('5'));
    EXPECT_EQ(window.Pos_SetEdit.Text, "1-5");
    EXPECT_TRUE(window.Pos_SetEdit.typeKey('\b'));
    EXPECT_EQ(window.Pos_SetEdit.Text, "1-");
}

} // namespace
} // namespace pellam::testing
