// Apply and measure on a fake line: the frames it sends (only the changed gains, the step
// test when it must be set up again, the capture), the row it appends, the question before a
// drive that is not running, the guard's STOP and the gains it writes back, and a drive
// command that goes first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drive/control_word.h"
#include "protocol/link_fixture.h"
#include "tuning/edge_alignment.h"

namespace pellam::testing {
namespace {

using Codes = std::vector<int>;

// A scope block: VREF stepping from -amplitude to +amplitude at `edge` (register units) and
// VFDB following it one sample later with a small overshoot that dies out.
std::string stepBlock(std::size_t edge, std::int16_t amplitude) {
    std::string block;
    const auto put = [&block](std::int32_t v) {
        const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
        block.push_back(static_cast<char>(u & 0xFF));
        block.push_back(static_cast<char>(u >> 8));
    };
    for (std::size_t i = 0; i < 251; ++i) {
        put(i >= edge ? amplitude : -amplitude);
    }
    for (std::size_t i = 0; i < 251; ++i) {
        const double since = double(i) - double(edge) - 1;
        const double v =
            since < 0 ? -amplitude
                      : amplitude + 0.1 * amplitude * std::exp(-since / 10) * std::sin(since / 3);
        put(static_cast<std::int32_t>(std::lround(v)));
    }
    return block;
}

// Each test keeps its history in a state folder of its own.
class StateFolder {
public:
    StateFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pellam-tuning-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("no temporary folder");
        }
        folder_ = pattern;
        if (const char* old = std::getenv("XDG_STATE_HOME")) {
            old_ = old;
        }
        ::setenv("XDG_STATE_HOME", folder_.c_str(), 1);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;
    ~StateFolder() {
        ::setenv("XDG_STATE_HOME", old_.c_str(), 1);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::string folder_;
    std::string old_;
};

class ApplyAndMeasure : public LinkTest {
protected:
    StateFolder state;
    ApplyAndMeasure() {
        form.ControlMode = 4;
        form.Drive.ExternalSource = false;
        form.Live.StatusWord = drive::StatusRunning;
        form.Drive.Reported = {{"KpV", "1000"}, {"KiV", "50"}, {"KdV", "0"}, {"ILimit", "300"}};
    }

    std::uint16_t driveStatus = drive::StatusRunning; // what a status poll reports

    // Ticks until the workbench is done, answering each frame as a drive would (a scope
    // block, edge at `edge`, for the capture start); `during` runs after each tick.
    Codes measure(std::size_t edge = 60, const std::function<void(int)>& during = {}) {
        Codes codes;
        for (int i = 0; i < 500 && (form.Tuning.busy() || !idle()); ++i) {
            form.Timer1Timer();
            for (const std::string& frame : comm.takeSent()) {
                const int code = static_cast<std::uint8_t>(frame[0]);
                if (code == 0x80) { // a status poll: the drive's status word
                    receive(group(0x80, driveStatus));
                    continue;
                }
                codes.push_back(code == 0 ? 0x100 + static_cast<std::uint8_t>(frame[2]) : code);
                receive(frame == bytes("00 00 10 10") ? stepBlock(edge, 1092) : answerTo(frame));
            }
            if (during) {
                during(i);
            }
        }
        return codes;
    }
};

constexpr int kStart = 0x110; // 00 00 10 10
constexpr int kStop = 0x100;  // 00 00 00 00
constexpr int kRun = 0x101;   // 00 00 01 01

TEST_F(ApplyAndMeasure, SendsOnlyWhatChangedAndAppendsARow) {
    const struct {
        tuning::Gains gains;
        double amplitudeRpm;
        Codes codes;
    } steps[] = {
        {{2000, 50, 0, 300}, 200, {64, 16, 17, 15, 14, kStart}}, // KpV; the test set up
        {{2000, 50, 0, 300}, 200, {15, 14, kStart}},             // nothing changed
        {{2000, 60, 0, 250}, 200, {65, 18, 15, 14, kStart}},     // two gains
        {{2000, 60, 0, 250}, 300, {16, 17, 15, 14, kStart}},     // a new amplitude
    };
    std::size_t row = 0;
    for (const auto& s : steps) {
        form.Tuning.Gains = s.gains;
        form.Tuning.StepAmplitudeRpm = s.amplitudeRpm;
        form.TuningApplyClick();
        EXPECT_EQ(measure(), s.codes) << row;
        ASSERT_EQ(form.Tuning.History.size(), ++row);
        const tuning::HistoryRow& last = form.Tuning.History.back();
        EXPECT_EQ(last.gains, s.gains);
        ASSERT_TRUE(last.figures);
        // The block's peak: 213 rpm over 200, of a 400 rpm step.
        EXPECT_NEAR(last.figures->step.overshootPercent, 3.25, 1e-9);
        EXPECT_EQ(form.Tuning.State, ui::TuningState::Done);
    }
    EXPECT_EQ(form.KpVEdit.Text, "2000"); // the parameter tab shows what the drive holds
    EXPECT_EQ(form.Drive.Reported["ILimit"], "250");
}

// Two captures whose steps came at different samples are stored with their edges on the
// same sample.
TEST_F(ApplyAndMeasure, RowsAreAlignedOnTheReferenceEdge) {
    for (const std::size_t edge : {60u, 140u, 12u}) {
        form.TuningApplyClick();
        measure(edge);
    }
    ASSERT_EQ(form.Tuning.History.size(), 3u);
    for (const tuning::HistoryRow& row : form.Tuning.History) {
        EXPECT_EQ(row.channel1[tuning::AlignedEdgeSample - 1], -200);
        EXPECT_EQ(row.channel1[tuning::AlignedEdgeSample], 200);
    }
}

TEST_F(ApplyAndMeasure, AsksBeforeStartingTheMotorAndSendsNothingUntilYes) {
    form.Live.StatusWord = 0;
    driveStatus = 0;
    form.ControlMode = 2;
    form.TuningApplyClick();
    ASSERT_EQ(services.questions.size(), 1u);
    EXPECT_EQ(form.Tuning.State, ui::TuningState::Asking);
    EXPECT_EQ(measure(), Codes{});
    services.answer(true);
    const Codes codes = measure();
    // The mode (control word), then RUN, then the measurement (the gains are the drive's
    // already); the source was the PC's.
    const Codes expected{2, kRun, 16, 17, 15, 14, kStart};
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(form.ControlMode, 4);
}

TEST_F(ApplyAndMeasure, AnAlarmStopsTheDriveAndTheLastGoodGainsGoBack) {
    form.Tuning.Gains = {2000, 50, 0, 300};
    form.TuningApplyClick();
    measure();
    form.Tuning.Gains = {5000, 80, 0, 300};
    form.TuningApplyClick();
    // The alarm comes on as the first new gain is answered.
    const Codes codes = measure(60, [this](int) {
        if (form.Drive.Reported["KpV"] == "5000") {
            driveStatus = drive::StatusRunning | 0x04;
        }
    });
    // STOP as soon as a poll shows it (at the latest the one after the capture), then the
    // gains written go back, in order.
    const auto stop = std::find(codes.begin(), codes.end(), kStop);
    ASSERT_NE(stop, codes.end());
    Codes gainsBefore;
    std::copy_if(codes.begin(), stop, std::back_inserter(gainsBefore),
                 [](int code) { return code == 64 || code == 65 || code == 66 || code == 18; });
    const Codes after(stop + 1, codes.end());
    EXPECT_EQ(gainsBefore, (Codes{64, 65}));
    EXPECT_EQ(after, gainsBefore);
    EXPECT_EQ(form.KiVEdit.Text, "50");
    EXPECT_EQ(form.KpVEdit.Text, "2000");
    EXPECT_EQ(form.Tuning.State, ui::TuningState::Tripped);
    EXPECT_FALSE(form.Tuning.GuardEvent.empty());
    EXPECT_EQ(form.Tuning.Status.english.find("Stopped"), 0u);
}

TEST_F(ApplyAndMeasure, TheGuardTripsOnAGrowingOscillationInTheTrace) {
    form.TuningApplyClick(); // KpV 1000, as the drive holds: a good row
    measure();
    form.Tuning.Gains = {9000, 50, 0, 300};
    form.TuningApplyClick();
    Codes codes;
    for (int i = 0; i < 500 && (form.Tuning.busy() || !idle()); ++i) {
        form.Timer1Timer();
        for (const std::string& frame : comm.takeSent()) {
            if (static_cast<std::uint8_t>(frame[0]) == 0x80) {
                receive(group(0x80, driveStatus));
                continue;
            }
            codes.push_back(static_cast<std::uint8_t>(frame[0]));
            if (frame != bytes("00 00 10 10")) {
                receive(answerTo(frame));
                continue;
            }
            std::string block = stepBlock(60, 1092);
            for (std::size_t k = 0; k < 251; ++k) { // VFDB swinging wider and wider
                const double since = double(k) - 60;
                const double v =
                    since < 0 ? -1092 : 1092 + 20 * std::exp(since / 40) * std::sin(since / 2);
                const auto u =
                    static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v)));
                block[502 + 2 * k] = static_cast<char>(u & 0xFF);
                block[502 + 2 * k + 1] = static_cast<char>(u >> 8);
            }
            receive(block);
        }
    }
    ASSERT_EQ(form.Tuning.History.size(), 2u);
    EXPECT_TRUE(form.Tuning.History.back().tripped);
    EXPECT_EQ(form.Tuning.State, ui::TuningState::Tripped);
    EXPECT_EQ(form.KpVEdit.Text, "1000");
    const Codes tail(codes.end() - 2, codes.end());
    EXPECT_EQ(tail, (Codes{0, 64})); // STOP, then KpV 1000 again
}

TEST_F(ApplyAndMeasure, StopClickedDuringTheCaptureGoesFirstAndEndsTheMeasurement) {
    form.TuningApplyClick();
    const Codes codes = measure(60, [this](int) {
        if (form.Sequencer.ScopeCaptureStage == 2) {
            form.StopSwitchClick();
        }
    });
    EXPECT_EQ(codes.back(), kStop);
    EXPECT_EQ(form.Tuning.State, ui::TuningState::Failed);
    EXPECT_TRUE(form.Tuning.History.empty());
}

TEST_F(ApplyAndMeasure, RevertMeasuresTheRowsGainsAgain) {
    form.Tuning.Gains = {1500, 50, 0, 300};
    form.TuningApplyClick();
    measure();
    form.Tuning.Gains = {2500, 50, 0, 300};
    form.TuningApplyClick();
    measure();
    form.TuningRevertClick(0);
    EXPECT_EQ(measure(), (Codes{64, 15, 14, kStart}));
    EXPECT_EQ(form.Tuning.History.back().gains.kpv, 1500);
    form.TuningCompare(0, 2);
    const auto differences = form.Tuning.comparison();
    ASSERT_FALSE(differences.empty());
    EXPECT_NEAR(*differences[1].difference, 0, 1e-9); // the same response both times
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ApplyAndMeasure, TheHistoryComesBackForTheSameDriveAndABadFileIsLeftAlone) {
    form.TuningApplyClick();
    measure();
    const std::string path = form.Tuning.HistoryPath;
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.find("tuning-history_v"), std::string::npos);

    ui::TFrmMain restarted{comm, services};
    restarted.FormCreate();
    restarted.Drive.VersionRead = true;
    restarted.Drive.DriveVersion = form.Drive.DriveVersion;
    restarted.Timer1Timer();
    ASSERT_EQ(restarted.Tuning.History.size(), 1u);
    EXPECT_EQ(restarted.Tuning.History[0].channel1, form.Tuning.History[0].channel1);

    std::ofstream(path) << "not a history\n";
    ui::TFrmMain refusing{comm, services};
    refusing.FormCreate();
    refusing.Drive.VersionRead = true;
    refusing.Drive.DriveVersion = form.Drive.DriveVersion;
    refusing.Timer1Timer();
    EXPECT_TRUE(refusing.Tuning.History.empty());
    EXPECT_FALSE(refusing.Tuning.Status.empty());
    EXPECT_TRUE(refusing.Tuning.HistoryRefused);
    EXPECT_EQ(fileText(path), "not a history\n");
}

} // namespace
} // namespace pellam::testing
