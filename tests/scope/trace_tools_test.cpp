// The trace tools on the window model: the step-response panel over the chart, the
// reference trace, the exports, the cursors and the millisecond axis, and the chart's
// context menu.
#include <gtest/gtest.h>

#include <string>

#include "protocol/link_fixture.h"
#include "scope/waveform_file.h"
#include "support/temp_dir.h"

namespace pellam::testing {
namespace {

// Adds to the link fixture a captured speed step, a runner for context-menu entries, and a
// temporary folder for the files the exports and loads use.
class TraceTools : public LinkTest {
protected:
    // A speed step from -1000 to 1000 rpm at sample 20 and a feedback that follows it with
    // 10 % overshoot; the reference on channel 1 unless the lists say otherwise.
    void captureSpeedStep(int channel1 = 6, int channel2 = 7) {
        // The list indices decide where the signals go: whichever channel is set to index 6
        // receives the reference, and the other channel receives the feedback.
        form.CH1ComboBox.ItemIndex = channel1;
        form.CH2ComboBox.ItemIndex = channel2;
        const bool referenceFirst = channel1 == 6;
        auto reference = referenceFirst ? form.Scope.channel1() : form.Scope.channel2();
        auto feedback = referenceFirst ? form.Scope.channel2() : form.Scope.channel1();
        // Feedback at samples 20, 21 and 22 reads 0, 1200 and 1100, then 1000. On a step from
        // −1000 to 1000, the 1200 peak is 200 above the final value, which is 200 / 2000 = 10 %
        // overshoot.
        constexpr std::int32_t kFeedbackAfterJump[] = {0, 1200, 1100};
        for (std::size_t i = 0; i < reference.size(); ++i) {
            reference[i] = i < 20 ? -1000 : 1000;
            feedback[i] = i < 20 ? -1000 : (i < 23 ? kFeedbackAfterJump[i - 20] : 1000);
        }
        form.Scope.SamplePeriodUs = 800;
        // OSCShow replots the buffer and rebuilds the notes that the tests read from Chart1.
        form.OSCShow();
    }
    // Runs the context menu's entry of that caption.
    void menu(const std::string& caption) {
        // Captions are matched exactly, so a caller must use the caption of the current language,
        // and the first match runs.
        for (const auto& entry : form.Chart1.Menu) {
            if (entry.Caption == caption) {
                entry.OnClick();
                return;
            }
        }
        // A missing caption fails the test without stopping it.
        ADD_FAILURE() << "no menu entry " << caption;
    }
    TempDir dir;
};

// The step is 1000 − (−1000) = 2000 rpm, and the error is 0 because the feedback ends equal to the
// reference. Switching the language rebuilds the same figures with English labels, without a new
// capture.
TEST_F(TraceTools, TheStepPanelShowsTheFiguresOfAReferenceAndItsFeedback) {
    captureSpeedStep();
    EXPECT_EQ(form.Chart1.Notes,
              "本次  阶跃 2000 rpm  上升 1.17 ms  超调 10.0 %  调节 2.08 ms  稳态误差 0 rpm");
    form.BitBtn3.click(); // English
    EXPECT_EQ(form.Chart1.Notes, "Trace  step 2000 rpm  rise 1.17 ms  overshoot 10.0 %  settling "
                                 "2.08 ms  error 0 rpm");
}

TEST_F(TraceTools, TheStepPanelIsEmptyWithoutAPairOrAStep) {
    // With index 5 against 6 there is no reference–feedback pair, so the panel stays empty. With 7
    // on channel 1 and 6 on channel 2 it fills, so the pair is found on either channel.
    captureSpeedStep(6, 5); // VREF against PFDB: not its feedback
    EXPECT_EQ(form.Chart1.Notes, "");
    captureSpeedStep(7, 6); // feedback on channel 1, reference on channel 2
    EXPECT_NE(form.Chart1.Notes, "");
    // A constant buffer has no step to measure, and the replot clears the panel.
    form.Scope.ScopeSamples.fill(5); // flat: no step
    form.OSCShow();
    EXPECT_EQ(form.Chart1.Notes, "");
}

// Setting the reference copies the current 251-point channels. Point 21 of the second reference
// series holds the 1200 overshoot peak.
TEST_F(TraceTools, TheReferenceKeepsTheTraceBehindTheNextCapturesUntilCleared) {
    captureSpeedStep();
    const auto kept = form.Scope.ScopeSamples;
    form.RefSetButton.click();
    ASSERT_EQ(form.Chart1.ReferenceSeries1.Points.size(), 251u);
    ASSERT_EQ(form.Chart1.ReferenceSeries2.Points.size(), 251u);
    EXPECT_EQ(form.Chart1.ReferenceSeries1.Points[0].Y, -1000);
    EXPECT_EQ(form.Chart1.ReferenceSeries2.Points[21].Y, 1200);

    // The next capture leaves the reference as it was and both get their figures.
    for (auto& v : form.Scope.channel2()) {
        v = v / 2;
    }
    form.OSCShow();
    EXPECT_EQ(form.Chart1.ReferenceSeries2.Points[21].Y, 1200);
    EXPECT_EQ(form.Chart1.Series2.Points[21].Y, 600);
    EXPECT_EQ(form.Scope.Reference->samples, kept);
    const std::string notes = form.Chart1.Notes;
    EXPECT_NE(notes.find("本次  阶跃 2000 rpm"), std::string::npos) << notes;
    EXPECT_NE(notes.find("稳态误差 500 rpm\n参考  阶跃 2000 rpm  上升 1.17 ms"), std::string::npos)
        << notes;

    // The revision taken before clearing shows that clearing redraws the chart, and the
    // reference's line leaves the notes.
    const auto revision = form.Chart1.Revision;
    form.RefClearButton.click();
    EXPECT_TRUE(form.Chart1.ReferenceSeries1.Points.empty());
    EXPECT_TRUE(form.Chart1.ReferenceSeries2.Points.empty());
    EXPECT_GT(form.Chart1.Revision, revision);
    EXPECT_EQ(form.Chart1.Notes.find("参考"), std::string::npos);
}

// The file's cycle "10" gives the reference a 10 × 80 = 800 us period. Channel 1 starts at element
// 0 and channel 2 at element 251, so both get the step at their own sample 20.
TEST_F(TraceTools, AReferenceLoadsFromAWaveformFileAndLeavesTheTraceAlone) {
    scope::WaveformTrace file;
    file.cycle = "10";
    file.channel1Index = 6;
    file.channel1Name = "VREF";
    file.channel2Index = 7;
    file.channel2Name = "VFDB";
    for (std::size_t i = 0; i < 250; ++i) {
        file.samples[i] = i < 20 ? -1000 : 1000;
        file.samples[251 + i] = i < 20 ? -1000 : 1000;
    }
    writeBytes(dir.file("kept.osc"), scope::buildWaveformText(file));
    // The live buffer and the cycle text are set to values the file does not hold, to show that
    // loading a reference changes neither of them.
    form.Scope.ScopeSamples.fill(3);
    form.CycleEdit.Text = "1";
    form.RefLoadButton.click();
    ASSERT_TRUE(services.openDialog);
    EXPECT_EQ(services.openDialog->filter, " (波形文件)*.osc|*.osc");
    services.choose(dir.file("kept.osc"));
    ASSERT_TRUE(form.Scope.Reference);
    EXPECT_EQ(form.Scope.Reference->samplePeriodUs, 800);
    EXPECT_EQ(form.Scope.Reference->channel1Index, 6);
    EXPECT_EQ(form.Chart1.ReferenceSeries1.Points[20].Y, 1000);
    EXPECT_EQ(form.Scope.ScopeSamples[0], 3);
    EXPECT_EQ(form.CycleEdit.Text, "1");
    EXPECT_NE(form.Chart1.Notes.find("参考  阶跃 2000 rpm"), std::string::npos)
        << form.Chart1.Notes;

    // A file that does not read whole leaves the reference as it was.
    writeBytes(dir.file("bad.osc"), "a\r\nSampling period:1*80us\r\nCH1:4.PREF\r\nCH2:5.PFDB\r\n"
                                    "h\r\n12,x\r\n");
    form.RefLoadButton.click();
    EXPECT_THROW(services.choose(dir.file("bad.osc")), form::EConvertError);
    EXPECT_EQ(form.Scope.Reference->channel1Index, 6);
}

// The chosen name ends in .txt, but the file is written as .csv. Zeroing the buffer after the
// press, before the choice, shows that the export holds the trace as it stood at the press. Row
// 16800 is sample 21 × 800 us, with reference 1000 and feedback 1200.
TEST_F(TraceTools, TheExportsSaveUnderTheirOwnExtension) {
    captureSpeedStep();
    form.CsvExportButton.click();
    ASSERT_TRUE(services.openDialog);
    EXPECT_TRUE(services.openDialog->save);
    form.Scope.ScopeSamples.fill(0); // the file holds the trace as it was at the press
    services.choose(dir.file("step.txt"));
    const std::string csv = readBytes(dir.file("step.csv"));
    EXPECT_EQ(csv.substr(0, csv.find('\n')), "time (us),CH1 VREF (rpm),CH2 VFDB (rpm)");
    EXPECT_NE(csv.find("\n16800,1000,1200\n"), std::string::npos);

    // A name without an extension gets .png, and the SVG entry given "step.png" writes step.svg.
    // Each export adds one picture to the services.
    form.PictureExportButton.click();
    services.choose(dir.file("step"));
    EXPECT_EQ(readBytes(dir.file("step.png")), "PNG of Chart1");
    menu("导出 SVG 图片…");
    services.choose(dir.file("step.png"));
    EXPECT_EQ(readBytes(dir.file("step.svg")), "SVG of Chart1");
    EXPECT_EQ(services.pictures.size(), 2u);
}

// The readout follows the cursors, the axis choice, the language and the next plot.
TEST_F(TraceTools, TheCursorsReadTheTraceAndFollowEveryChange) {
    // Turning the cursors on places them at samples 50 and 150. Δt is 100 samples × 800 us = 80
    // ms, which gives 12.5 Hz.
    captureSpeedStep();
    EXPECT_EQ(form.Chart1.CursorReadout, "");
    form.CursorsCheckBox.click();
    EXPECT_TRUE(form.Chart1.Cursors.Visible);
    EXPECT_EQ(form.Chart1.CursorReadout,
              "光标1 #50：CH1 1000 rpm，CH2 1000 rpm   光标2 #150：CH1 1000 rpm，CH2 1000 rpm\n"
              "Δt 100   ΔCH1 0 rpm   ΔCH2 0 rpm   1/Δt 12.5 Hz");
    // Moving cursor index 1 to sample 21 gives Δt 21 − 50 = −29, ΔCH2 1200 − 1000 = 200, and 1/Δt
    // = 1e6 / (29 × 800) ≈ 43.1 Hz.
    form.Chart1.Cursors.OnMoved(1, 21); // as a drag reports it
    EXPECT_EQ(form.Chart1.Cursors.Samples[1], 21);
    EXPECT_EQ(form.Chart1.CursorReadout,
              "光标1 #50：CH1 1000 rpm，CH2 1000 rpm   光标2 #21：CH1 1000 rpm，CH2 1200 rpm\n"
              "Δt -29   ΔCH1 0 rpm   ΔCH2 200 rpm   1/Δt 43.1 Hz");

    // The 800 us period gives 0.8 ms per sample, so cursor 50 stands at 40 ms, cursor 21 at 16.8
    // ms, and Δt is −29 × 0.8 = −23.2 ms.
    form.MsAxisCheckBox.click();
    EXPECT_DOUBLE_EQ(form.Chart1.MillisecondsPerSample, 0.8);
    EXPECT_EQ(form.Chart1.MillisecondAxisTitle, "时间 (ms)  Timer=N*800us");
    form.BitBtn3.click(); // English
    EXPECT_EQ(form.Chart1.MillisecondAxisTitle, "Time (ms)  Timer=N*800us");
    EXPECT_EQ(form.Chart1.CursorReadout,
              "C1 #50 (40 ms): CH1 1000 rpm, CH2 1000 rpm   C2 #21 (16.8 ms): CH1 1000 rpm, CH2 "
              "1200 rpm\nΔt -29 (-23.2 ms)   ΔCH1 0 rpm   ΔCH2 200 rpm   1/Δt 43.1 Hz");

    // Changing one sample and replotting updates the readout, with the cursors left where they
    // stood.
    form.Scope.channel2()[21] = 1500; // the next plot
    form.OSCShow();
    EXPECT_NE(form.Chart1.CursorReadout.find("CH2 1500 rpm"), std::string::npos);
    // Turning the axis off sets the milliseconds per sample to 0 and drops every ms figure from
    // the readout. Turning the cursors off empties the readout.
    form.MsAxisCheckBox.click();
    EXPECT_EQ(form.Chart1.MillisecondsPerSample, 0);
    EXPECT_EQ(form.Chart1.CursorReadout.find(" ms"), std::string::npos);
    form.CursorsCheckBox.click();
    EXPECT_FALSE(form.Chart1.Cursors.Visible);
    EXPECT_EQ(form.Chart1.CursorReadout, "");
}

// Milliseconds need a period above 0: a trace loaded with cycle 0 keeps the sample axis.
TEST_F(TraceTools, NoMillisecondAxisWithoutAPeriod) {
    // The axis is switched on first, so the replot with a zero period is what turns the scaling
    // and the title off.
    form.MsAxisCheckBox.click();
    form.Scope.SamplePeriodUs = 0;
    form.OSCShow();
    EXPECT_EQ(form.Chart1.MillisecondsPerSample, 0);
    EXPECT_EQ(form.Chart1.MillisecondAxisTitle, "");
}

// Captions are Chinese until the English button is pressed and English afterwards. The menu's zoom
// reset and the button each add one view reset.
TEST_F(TraceTools, TheContextMenuFollowsTheLanguageAndRunsTheTools) {
    captureSpeedStep();
    menu("设为参考");
    EXPECT_TRUE(form.Scope.Reference);
    form.BitBtn3.click();
    ASSERT_EQ(form.Chart1.Menu.size(), 11u);
    menu("Clear reference");
    EXPECT_FALSE(form.Scope.Reference);
    const auto resets = form.Chart1.ViewResets;
    menu("Reset zoom");
    form.ZoomResetButton.click();
    EXPECT_EQ(form.Chart1.ViewResets, resets + 2);

    // The toggles show their state; a cursor placed from the menu shows both.
    const auto entry = [this](const std::string& caption) {
        for (const auto& e : form.Chart1.Menu) {
            if (e.Caption == caption) {
                return e;
            }
        }
        ADD_FAILURE() << "no menu entry " << caption;
        return form::ChartMenuEntry{};
    };
    EXPECT_EQ(entry("Cursors").Checked, false);
    // Placing cursor 2 from the menu also turns the cursors on, which ticks the checkbox and the
    // menu toggle.
    entry("Cursor 2 here").OnClickAtSample(21);
    EXPECT_TRUE(form.CursorsCheckBox.checked());
    EXPECT_EQ(entry("Cursors").Checked, true);
    EXPECT_EQ(form.Chart1.Cursors.Samples[1], 21);
    EXPECT_NE(form.Chart1.CursorReadout.find("C2 #21: CH1 1000 rpm, CH2 1200 rpm"),
              std::string::npos);
    menu("Time axis in ms");
    EXPECT_TRUE(form.MsAxisCheckBox.checked());
    EXPECT_EQ(entry("Time axis in ms").Checked, true);
}

} // namespace
} // namespace pellam::testing
