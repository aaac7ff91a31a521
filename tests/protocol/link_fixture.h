#pragma once
// A main window on a fake serial line with the port open, and a few helpers to drive the
// sequencer tick by tick and answer like a drive.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "form/errors.h"
#include "protocol/frame_codec.h"
#include "support/fake_comm_port.h"
#include "support/fake_ui_services.h"
#include "ui/frm_main.h"

namespace pellam::testing {

// Bytes from hex text ("49 49 9A 01 2C C7"), and back.
inline std::string bytes(const std::string& hex) {
    return protocol::HexTextToBytes(hex);
}
inline std::string hex(const std::string& block) {
    return protocol::BytesToHexText(block);
}
// One value group of a reply: code, value high, value low, checksum.
inline std::string group(int code, int value) {
    return protocol::BuildCommandFrame(static_cast<std::uint8_t>(code),
                                       static_cast<std::int16_t>(value));
}

class LinkTest : public ::testing::Test {
protected:
    LinkTest() {
        form.FormCreate();
        comm.OpenPort();
        // A gear of 1:1 and 4 pole pairs as drives report them; the window's 0 is refused
        // before any write.
        form.Ele_gear_NumEdit.Text = "1";
        form.Ele_gear_DenEdit.Text = "1";
        form.Enc_PolesEdit.Text = "4";
        form.Drive.VersionRead = true; // as after a whole read
        form.Drive.markParameterSetKnown();
    }

    // Runs n ticks; the frames sent during them, as hex text.
    std::vector<std::string> tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            form.Timer1Timer();
        }
        return sentHex();
    }

    std::vector<std::string> sentHex() {
        std::vector<std::string> out;
        for (const std::string& frame : comm.takeSent()) {
            out.push_back(hex(frame));
        }
        return out;
    }

    void receive(const std::string& block) { comm.receive(block); }

    // What a drive answers to a frame: the version reply, a parameter block, a status block,
    // or the 2-byte acknowledgement carrying the frame's code.
    static std::string answerTo(const std::string& frame) {
        switch (static_cast<std::uint8_t>(frame[0])) {
        case 0x4A:
            return bytes("4A 4A") + group(0x4A, 202);
        case 0x49:
            return bytes("49 49") + group(154, 300);
        case 0x80:
            return group(0x80, 0);
        default:
            return frame.substr(0, 1) + std::string(1, '\0');
        }
    }

    bool idle() const {
        return form.Sequencer.ActiveCommand == 0 && form.Sequencer.RequestedAction == 0 &&
               form.Sequencer.WriteAllStage == 0 && form.Sequencer.PositionGroupWrite == 0 &&
               form.Sequencer.SpeedGroupWrite == 0 && form.Sequencer.CurrentGroupWrite == 0 &&
               form.Sequencer.GeneralGroupWrite == 0 && form.Sequencer.FactoryGroupWrite == 0 &&
               form.Sequencer.ScopeCaptureStage == 0 && form.Sequencer.StepTestStage == 0;
    }

    // One tick; an error it reports is collected in `reported` instead of thrown.
    void tickCollecting() {
        try {
            form.Timer1Timer();
        } catch (const form::Exception& e) {
            reported.emplace_back(e.what());
        }
    }

    // Ticks while something is under way, answering every frame as soon as it was sent
    // unless `answer` says no. Returns the code byte of every frame sent, in order.
    std::vector<int> runAnswering(const std::function<bool(const std::string&)>& answer = {},
                                  int maxTicks = 3000) {
        std::vector<int> codes;
        for (int i = 0; i < maxTicks && !idle(); ++i) {
            tickCollecting();
            for (const std::string& frame : comm.takeSent()) {
                codes.push_back(static_cast<std::uint8_t>(frame[0]));
                if (!answer || answer(frame)) {
                    receive(answerTo(frame));
                }
            }
        }
        return codes;
    }

    FakeCommPort comm;
    FakeUiServices services;
    std::vector<std::string> reported; // errors the ticks reported, in order
    ui::TFrmMain form{comm, services};
};

} // namespace pellam::testing
