#pragma once
// The program without its Qt view, as the benchmarks run it: the real serial component, the
// window model started as the program starts it with one serial port present, and the
// headless loop. The loop sleeps until a timer is due or the serial threads post, as the
// shell's event loop does, so the CPU time measured is the program's own.
//
// onBlock, when set, sees every received block just before the window's handler takes it;
// afterBlock just after. The sink stamps when the serial threads last posted.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "support/fake_ui_services.h"
#include "transport/comm.h"
#include "transport/waking_notify_sink.h"
#include "ui/frm_main.h"
#include "ui/headless_loop.h"

namespace pellam::bench {

// Remembers when the last notification was posted (from the serial threads).
class StampingSink : public transport::WakingNotifySink {
public:
    using Clock = std::chrono::steady_clock;
    bool post(std::function<void()> notification) override {
        lastPost_.store(Clock::now().time_since_epoch().count());
        return WakingNotifySink::post(std::move(notification));
    }
    Clock::time_point lastPost() const {
        return Clock::time_point(Clock::duration(lastPost_.load()));
    }

private:
    std::atomic<Clock::rep> lastPost_{0};
};

class HeadlessProgram {
public:
    using BlockHook = std::function<void(const std::uint8_t*, std::uint16_t)>;

    explicit HeadlessProgram(const std::string& port) {
        services.ports = {port};
        window.FormCreate();
        const auto handler = comm.OnReceiveData;
        comm.OnReceiveData = [this, handler](transport::CommPort& sender,
                                             transport::CommSessionNumber session,
                                             const std::uint8_t* buffer, std::uint16_t length) {
            if (onBlock) {
                onBlock(buffer, length);
            }
            handler(sender, session, buffer, length);
            if (afterBlock) {
                afterBlock(buffer, length);
            }
        };
    }

    StampingSink sink;
    transport::TComm comm{sink};
    testing::FakeUiServices services;
    ui::TFrmMain window{comm, services};
    ui::HeadlessLoop loop{window, sink};
    BlockHook onBlock;
    BlockHook afterBlock;
};

} // namespace pellam::bench
