// fuzz_reply_decoder: what the serial line and the operator feed the main window.
//
// Input layout: byte 0 is the command pending when the first block arrives (0..255);
// then a sequence of steps, each an opcode byte whose top three bits choose the step:
//   0  a block of up to 255 bytes: a length byte, then the bytes
//   1  a block of up to 65535 bytes: a 2-byte length (high first), then the bytes
//   2  a block of scope length (1004, or 1006 when bit 0 is set): the following bytes,
//      padded with zeros, so scope blocks are reachable from short inputs
//   3  (low five bits + 1) sequencer ticks
//   4  a status poll tick, then a sequencer tick
//   5  the next byte becomes the pending command
//   6  an operator action: a control (2 bytes, an index into the window's controls) and an
//      argument byte; clicks, list picks, typed keys, a cleared edit
//   7  a well-formed reply with correct checksums (low two bits: parameter block, status
//      block, version reply, acknowledgement of the pending command); a count byte, then
//      three bytes (code, high, low) per value group
// A short length takes what is left. pellam::form::Exception leaving a handler is what the shell
// shows in its error box; it is caught here. The sequencer's counters are checked after
// every step and tick, the lists' choices at the end of the input.

#include <algorithm>
#include <string>

#include "form/errors.h"
#include "fuzz_targets.h"
#include "protocol/frame_codec.h"
#include "support/fake_comm_port.h"
#include "support/fake_ui_services.h"
#include "ui/frm_main.h"

namespace pellam::fuzz {
namespace {

constexpr int kMaxTicks = 20000; // keeps one input well below the time-out

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
    std::string bytes(std::size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

void require(bool holds, const char* what) {
    if (!holds) {
        throw FuzzFinding(what);
    }
}

// The sequencer's counters and the progress bar: cheap, looked at after every step and tick.
void checkCounters(const ui::TFrmMain& form) {
    require(form.ProgressBar1.Position >= 0 && form.ProgressBar1.Position <= 100,
            "ProgressBar1.Position outside 0..100");
    require(form.Sequencer.ActiveCommand >= 0 && form.Sequencer.ActiveCommand <= 255,
            "ActiveCommand outside 0..255");
    require(form.Sequencer.RequestedAction >= 0, "RequestedAction negative");
    require(form.Sequencer.ScopeWaitTicks >= 0, "ScopeWaitTicks negative");
    require(form.Sequencer.ResendTicks >= 0 && form.Sequencer.ResendTicks <= 15,
            "ResendTicks outside 0..15");
    require(form.Sequencer.SilentTicks >= 0 && form.Sequencer.SilentTicks < 150,
            "SilentTicks outside 0..149");
    require(form.ControlMode >= 0 && form.ControlMode <= 7, "ControlMode outside 0..7");
    for (const std::int32_t stage :
         {form.Sequencer.PositionGroupWrite, form.Sequencer.SpeedGroupWrite,
          form.Sequencer.CurrentGroupWrite, form.Sequencer.GeneralGroupWrite,
          form.Sequencer.FactoryGroupWrite, form.Sequencer.WriteAllStage,
          form.Sequencer.ScopeCaptureStage, form.Sequencer.StepTestStage}) {
        require(stage >= 0, "stage counter negative");
    }
}

// Every list's choice among its items: a walk over all the window's controls, so once per
// input, at its end.
void checkLists(const ui::TFrmMain& form) {
    for (const form::Control* control : form.controls()) {
        if (control->kind() == form::ControlKind::ComboBox) {
            const auto& list = static_cast<const form::ComboBox&>(*control);
            require(list.ItemIndex >= -1 && list.ItemIndex < static_cast<int>(list.Items.size()),
                    "ComboBox.ItemIndex outside its items");
        }
    }
}

// A handler call as the shell makes it: an error the program reports ends the handler.
template <typename Handler> void run(Handler handler) {
    try {
        handler();
    } catch (const form::Exception&) {
    }
}

void receive(ui::TFrmMain& form, const std::string& block) {
    run([&] {
        form.Comm1ReceiveData(reinterpret_cast<const std::uint8_t*>(block.data()),
                              static_cast<std::uint16_t>(block.size()));
    });
}

// A reply whose value groups all pass their check.
std::string wellFormedReply(const ui::TFrmMain& form, int kind, Input& in) {
    if (kind == 3) {
        return {static_cast<char>(form.Sequencer.ActiveCommand), '\0'};
    }
    const std::size_t groups = kind == 2 ? 1 : in.byte() % 64 + 1;
    std::string block = kind == 0 ? std::string("\x49\x49") : kind == 2 ? "\x4A\x4A" : "";
    for (std::size_t g = 0; g < groups && !in.empty(); ++g) {
        auto code = in.byte();
        if (kind == 1 && g == 0) {
            code = 0x80; // a status block starts with the code 80
        }
        const auto high = in.byte();
        const auto low = in.byte();
        block += protocol::BuildCommandFrame(code, static_cast<std::int16_t>(high << 8 | low));
    }
    return block;
}

// What a user can do with one control, when it is reachable.
void operate(form::Control& control, std::uint8_t argument) {
    if (!control.effectivelyEnabled() || !control.effectivelyVisible()) {
        return;
    }
    switch (control.kind()) {
    case form::ControlKind::Button:
    case form::ControlKind::SpeedButton:
        static_cast<form::Button&>(control).click();
        break;
    case form::ControlKind::CheckBox:
        static_cast<form::CheckBox&>(control).click();
        break;
    case form::ControlKind::RadioButton:
        static_cast<form::RadioButton&>(control).click();
        break;
    case form::ControlKind::MenuItem:
        static_cast<form::MenuItem&>(control).click();
        break;
    case form::ControlKind::ComboBox: {
        auto& list = static_cast<form::ComboBox&>(control);
        if (!list.Items.empty()) {
            list.select(argument % static_cast<int>(list.Items.size()));
        }
        break;
    }
    case form::ControlKind::Edit: {
        auto& edit = static_cast<form::Edit&>(control);
        if (argument == 0xFF) {
            // Select all and delete: the key filters pass the backspace.
            while (!edit.Text.empty() && edit.typeKey('\b')) {
            }
        } else {
            edit.typeKey(static_cast<char>(argument));
        }
        break;
    }
    default:
        break;
    }
}

void step(ui::TFrmMain& form, Input& in, int& ticks) {
    const std::uint8_t op = in.byte();
    switch (op >> 5) {
    case 0:
        receive(form, in.bytes(in.byte()));
        break;
    case 1: {
        const std::size_t high = in.byte();
        receive(form, in.bytes(high << 8 | in.byte()));
        break;
    }
    case 2: {
        std::string block = in.bytes((op & 1) != 0 ? 1006 : 1004);
        block.resize((op & 1) != 0 ? 1006 : 1004, '\0');
        receive(form, block);
        break;
    }
    case 3:
        for (int i = 0; i <= (op & 31) && ticks < kMaxTicks; ++i, ++ticks) {
            run([&] { form.Timer1Timer(); });
            checkCounters(form);
        }
        break;
    case 4:
        run([&] { form.Timer2Timer(); });
        run([&] { form.Timer1Timer(); });
        ++ticks;
        break;
    case 5:
        form.Sequencer.ActiveCommand = in.byte();
        break;
    case 6: {
        const std::size_t high = in.byte();
        const std::size_t index = (high << 8 | in.byte()) % form.controls().size();
        const std::uint8_t argument = in.byte();
        run([&] { operate(*form.controls()[index], argument); });
        break;
    }
    default:
        receive(form, wellFormedReply(form, op & 3, in));
        break;
    }
    checkCounters(form);
}

} // namespace

int fuzzReplyDecoder(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    testing::FakeCommPort comm;
    testing::FakeUiServices services;
    services.ports = {"COM1", "COM3"};
    ui::TFrmMain form(comm, services);
    form.FormCreate();
    form.InSwitchClick(); // open the port, as the user does first
    form.Sequencer.ActiveCommand = in.byte();
    int ticks = 0;
    while (!in.empty()) {
        step(form, in, ticks);
    }
    checkLists(form);
    return 0;
}

} // namespace pellam::fuzz
