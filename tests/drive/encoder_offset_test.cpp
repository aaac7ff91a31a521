// The encoder offset travels in counts, converted from degrees with the line count and pole
// pairs that are about to be written with it; counts its frame cannot carry are refused
// before the first frame, like every other value.
#include <gtest/gtest.h>

#include "drive/parameter_table.h"
#include "protocol/link_fixture.h"
#include "ui/protocol/parameter_io.h"

namespace pellam::testing {
namespace {

using Codes = std::vector<int>;

class EncoderOffset : public LinkTest {
protected:
    // The factory edits as a parameter file or the person leaves them; the drive's held
    // values as its last read left them.
    void factory(const char* lines, const char* poles, const char* degrees) {
        form.EncPprEdit.Text = lines;
        form.Enc_PolesEdit.Text = poles;
        form.Enc_Offset_tempEdit.Text = degrees;
    }

    // Writes the factory group, answering every frame; the offset frame's value, if sent.
    std::optional<int> offsetSent() {
        form.Button14Click();
        std::optional<int> value;
        for (int i = 0; i < 200 && !idle(); ++i) {
            tickCollecting();
            for (const std::string& frame : comm.takeSent()) {
                if (static_cast<std::uint8_t>(frame[0]) == 33) {
                    value = static_cast<std::int16_t>(static_cast<std::uint8_t>(frame[1]) * 256 +
                                                      static_cast<std::uint8_t>(frame[2]));
                }
                receive(answerTo(frame));
            }
        }
        return value;
    }
};

// Pole pairs 4 -> 2 with 90 degrees and 2500 lines: the offset goes with the new pole pairs
// (1250 counts, read back as 90 degrees), whatever the drive held before.
TEST_F(EncoderOffset, IsConvertedWithTheValuesAboutToBeWritten) {
    form.Held.EncPpr = 1000;
    form.Held.Enc_Poles = 4;
    factory("2500", "2", "90");
    EXPECT_EQ(offsetSent(), 1250);
    EXPECT_EQ(form.Held.Enc_Poles, 2);

    // The command line takes each value as the window's stages do, in table order: the same
    // counts, whatever it has taken into the held values before.
    form.Held.Enc_Poles = 4;
    for (const drive::ParameterRow& row : drive::parameterTable()) {
        if (row.scaling == drive::Scaling::EncoderOffset) {
            EXPECT_EQ(ui::takeFromControl(form, row), 1250);
        }
    }
    EXPECT_TRUE(reported.empty()) << reported.front();
}

// 10000 lines, 1 pole pair: 294 degrees are 32667 counts, 295 would be 32778, which the
// signed frame would carry as -32758. Refused before the first frame, with what it would be.
TEST_F(EncoderOffset, CountsBeyondTheFrameAreRefusedBeforeTheFirstFrame) {
    factory("10000", "1", "294");
    EXPECT_EQ(offsetSent(), 32667);

    const struct {
        const char* degrees;
        const char* message;
    } refused[] = {
        {"295", "参数超出范围：\n角度偏移 \"295\" （换算为 32778 个计数，超出 0~32767）"},
        {"300", "参数超出范围：\n角度偏移 \"300\" （换算为 33333 个计数，超出 0~32767）"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.degrees);
        factory("10000", "1", r.degrees);
        services.messages.clear();
        form.Button14Click();
        form.WriteSwitchClick();
        EXPECT_EQ(services.messages, (std::vector<std::string>{r.message, r.message}));
        EXPECT_TRUE(idle());
        EXPECT_EQ(tick(50), std::vector<std::string>{});
    }
    form.EnglishUi = true;
    services.messages.clear();
    form.Button14Click();
    EXPECT_EQ(services.messages,
              std::vector<std::string>{
                  "Value out of range:\nZero offset \"300\" (33333 counts, beyond 0~32767)"});
}

// Pole pairs 0 cannot convert the offset: refused with the other ranges before anything is
// sent, instead of sending the rest of the group without it.
TEST_F(EncoderOffset, PolePairsZeroAreRefusedBeforeTheFirstFrame) {
    factory("2500", "0", "90");
    form.Button14Click();
    EXPECT_EQ(services.messages,
              std::vector<std::string>{"参数超出范围：\n极对数 \"0\" （1~255）"});
    EXPECT_EQ(tick(50), std::vector<std::string>{});
}

// Changed to counts beyond the frame while the group runs: refused at its stage, the
// rest of the group goes on.
TEST_F(EncoderOffset, ChangedDuringTheWriteIsRefusedAtItsStage) {
    factory("10000", "1", "90");
    form.Button14Click();
    form.Enc_Offset_tempEdit.Text = "300";
    EXPECT_EQ(runAnswering(), (Codes{32, 34, 85, 48, 24, 21, 36}));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0],
              "参数超出范围：\n角度偏移 \"300\" （换算为 33333 个计数，超出 0~32767）");
}

} // namespace
} // namespace pellam::testing
