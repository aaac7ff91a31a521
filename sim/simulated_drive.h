#pragma once
// A drive on a pseudo-terminal: the program's demo partner, the end-to-end tests' drive and
// the benchmarks' load. It answers the tool's frames one request at a time, each reply as one
// burst: acknowledgements, the version reply, the parameter block, status blocks and scope
// blocks, with a small motor model behind them (see motor_model.h).
//
// Usage:
//   pellam::sim::SimulatedDrive drive({.paced = true});
//   drive.start();                          // opens the pty, starts the drive's thread
//   std::string port = drive.devicePath();  // "/dev/pts/N": open this as the serial port
//   ... drive.setSilent(true); drive.commandCodes(); ...
//   drive.stop();                           // or let the destructor do it
//
// What it does with each frame:
//   80 00 80 (status poll)   status block: groups 80 (bit 0 running, alarm bits 0x02..0x40),
//                            E1 bus volts, E2 current 1/100 A, E3 degrees, E4 speed raw,
//                            E5 0, E6/E7 reference high/low word, E8/E9 feedback high/low,
//                            EA analog input, EB 0
//   49 00 00 49 (read all)   49 49 + one group per parameter (write code + 128)
//   4A 00 00 4A (version)    4A 4A 4A hh ll cs, the version from Options
//   00 00 01 01 / 00 00 00 00 run / stop, acknowledged 00 00; run is refused (still
//                            acknowledged) while an alarm is latched
//   00 00 10 10 (capture)    no acknowledgement: records 251 samples of the two signals
//                            chosen by the nibbles of command 15 (channel 1 low), one every
//                            cycle (command 14) x base period (80 us, 62.5 us from version
//                            800), and answers when the recording is over, 251 x cycle x
//                            base period after the frame, with one 1004-byte scope block.
//                            A start frame during the recording gets that block; one
//                            that arrives while a block is on the line gets a new
//                            recording after it.
//   16, 17 (step test)       stored and acknowledged; writing 17 starts the step test (the
//                            set-point alternates, see motor_model.h), a set-point command
//                            (5, 6, 8) ends it. Nothing else ends it: STOP, RUN, reset,
//                            the gains (64, 65, 66, 18) and the capture leave it running.
//                            Armed while stopped, it keeps time from the moment 17 was
//                            written; the set-point it gives applies only while the motor
//                            runs, so a RUN later joins it in whatever half it is in. A
//                            workbench therefore sets it up again only after a set-point
//                            command (or when it wants other values), not after STOP/RUN
//   52 00 00 52 (reset)      clears the alarms, acknowledged 52 00
//   57 00 00 57 (pos. clear) zeroes reference and feedback, acknowledged 57 00
//   parameter commands       value stored in the register, acknowledged (code, 00); the
//                            read-all reports it back
//   anything else            logged, not answered; bytes that form no frame are dropped
//
// The drive keeps receiving while it sends, as a serial port does: a frame that arrives
// during a reply is stamped when it arrives and acted on after that reply has left, so
// replies never interleave.
//
// Time: everything the drive does in time goes by its clock (Options::clock, real time by
// default; see drive_clock.h): the motor model, the recording time, the pace of a paced line,
// the pause of a split reply. Each received frame and each written reply carries stamps of
// that clock, so a test judges timing from what the drive did rather than from when its own
// reader thread happened to run:
//
//   auto clock = std::make_shared<ManualDriveClock>();
//   SimulatedDrive drive({.paced = true, .clock = clock});
//   ... send the capture-start frame, then drive.waitForFrames(1, 2s): it has taken it in
//   clock->waitUntilAsleep();              // and done what it does with it now
//   drive.receivedFrames().back().at       // when it arrived, in drive time
//   clock->advance(300ms);                 // or: run through the drive's own waits
//   while (drive.repliesSent() < 1 && clock->advanceToNextDeadline()) {}
//   drive.sentReplies().back().writes      // when each piece went out, in drive time
//
// With a ManualDriveClock nothing the drive times happens until the test moves the clock.
// Wait for the drive to have taken a frame in and gone back to sleep before moving it, or
// the drive may act on the frame at the moved time.
//
// Threads: start(), stop() and the destructor belong to one owning thread. Every other
// member may be called from any thread at any time; fault switches take effect with the
// next frame.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "drive_clock.h"
#include "drive_registers.h"
#include "frame_reader.h"
#include "motor_model.h"
#include "pseudo_terminal.h"

namespace pellam::sim {

class SimulatedDrive {
public:
    // Garbage on the line: off; random bytes in place of each reply; random bytes in front
    // of each reply (in the same burst). Garbage always has an odd length, so the tool can
    // never take it, or a reply with it in front, for a reply of its own.
    enum class Garbage { off, replace, prefix };

    struct Faults {
        bool silent = false; // frames are logged but neither acted on nor answered
        // Every byte received goes straight back, and nothing is answered: a loopback plug,
        // or an RS-485 adapter that hears its own frames with no drive behind it.
        bool echo = false;
        Garbage garbage = Garbage::off;
        bool splitReplies = false; // each reply in two parts, Options::splitPause apart
        bool badChecksums = false; // every value group's checksum byte is wrong
        // One bit flipped in the checksum of the value group with this code (a reply code of
        // the parameter block: 154 for KpP; 0: none), in the next `flipsLeft` replies that
        // carry it, or in every one while flipsLeft is negative.
        std::uint8_t flippedGroup = 0;
        int flipsLeft = -1;
        std::uint16_t alarmBits = 0; // latched alarms (0x02..0x40); they stop the motor
    };

    struct Options {
        bool paced = false;     // bytes leave at 57600 bit/s (10 bits each) instead of at once
        int version = 203;      // reported version, 203 for 2.03
        std::uint32_t seed = 1; // noise and garbage are reproducible for a given seed
        std::chrono::milliseconds splitPause{300}; // longer than the tool's 250 ms too
        Faults faults{};
        std::shared_ptr<DriveClock> clock{}; // empty: real time (SteadyDriveClock)
        Axis axis{};                         // the motor and its load (motor_model.h)
    };

    struct ReceivedFrame {
        std::uint8_t code = 0; // 0x80 for the status poll
        std::int16_t value = 0;
        DriveTime at{}; // when its last byte was read
        bool operator==(const ReceivedFrame&) const = default;
    };

    // One reply as it went out: its bytes (spoilt ones included) and when each piece was
    // handed to the line. A paced reply goes out in 16-byte pieces, a split one in two
    // parts; an unpaced one in a single write.
    struct Write {
        DriveTime at{};
        std::size_t size = 0;
    };
    struct SentReply {
        std::string bytes;
        std::vector<Write> writes;
        DriveTime done{}; // the last byte has left the line (paced: its line time included)
    };

    explicit SimulatedDrive(Options options);
    SimulatedDrive() : SimulatedDrive(Options{}) {}
    ~SimulatedDrive();
    SimulatedDrive(const SimulatedDrive&) = delete;
    SimulatedDrive& operator=(const SimulatedDrive&) = delete;

    // Opens a fresh pty and starts answering. Registers and the motor keep their state over
    // a stop() and start() (or a vanish() and start()): the drive stays powered while its
    // line goes away. Does nothing while serving. Throws std::system_error.
    void start();
    // Stops answering and closes the pty (the tool sees a hang-up). Safe to call twice.
    void stop();
    // The slave device the tool opens, empty before start().
    std::string devicePath() const;

    // Fault switches.
    void setSilent(bool on);
    void setEcho(bool on);
    void setGarbage(Garbage mode);
    void setSplitReplies(bool on);
    void setBadChecksums(bool on);
    void setFlippedGroup(std::uint8_t code, int times = -1); // code 0 ends it
    void setAlarmBits(std::uint16_t bits); // replaces the latched alarms; 0 clears
    // Closes the line as an unplugged adapter would; the drive stops serving.
    void vanish();
    bool vanished() const;
    Faults faults() const;

    // Inspection and set-up for tests.
    std::int16_t registerValue(int writeCode) const;
    void setRegister(int writeCode, std::int16_t value);
    bool running() const;
    std::size_t framesReceived() const; // every frame since construction
    // Frames since the last clear (at most the latest 65536), with their codes in order.
    std::vector<ReceivedFrame> receivedFrames() const;
    std::vector<std::uint8_t> commandCodes() const;
    void clearReceivedFrames();
    // Waits until framesReceived() reaches count; false on time-out.
    bool waitForFrames(std::size_t count, std::chrono::milliseconds timeout) const;

    // Replies written since the last clear (at most the latest 4096), oldest first.
    std::vector<SentReply> sentReplies() const;
    void clearSentReplies();
    std::size_t repliesSent() const; // every reply since construction
    // Waits until repliesSent() reaches count; false on time-out.
    bool waitForReplies(std::size_t count, std::chrono::milliseconds timeout) const;

    // The drive's clock now.
    DriveTime now() const;

private:
    struct Reply {
        std::string bytes;
        std::optional<std::size_t> firstGroup; // where value groups start, if any
    };
    struct PendingCapture {
        DriveTime due;
        std::string block;
    };

    void run();
    bool takeWakeUp(); // true when the thread is to end
    bool sendDueCapture();
    std::optional<DriveTime> captureDue() const;
    ssize_t receive(); // reads what the line holds; frames go to the log and the inbox
    void act(const Frame& frame);
    std::optional<Reply> answer(std::uint8_t code, std::int16_t value, bool statusPoll);
    std::optional<Reply> answerCodeZero(std::int16_t value);
    void scheduleCapture();
    void advanceModel();
    void send(Reply reply);
    bool writeBurst(const std::string& bytes, SentReply& record);
    bool writeAll(const char* data, std::size_t n);
    bool pauseUntil(DriveTime until); // receives meanwhile; false when woken for stop or vanish
    void waitForTool();
    std::string garbage(std::size_t maxLength);

    Options options_;
    std::shared_ptr<DriveClock> clock_;
    PseudoTerminal pty_; // the owner opens it, the drive's thread uses and may close it
    std::thread worker_;
    int wakeFd_ = -1; // written by start() and stop() only while no drive thread runs
    // The drive's thread's own (reset by start() while no drive thread runs).
    FrameReader reader_;
    std::deque<Frame> inbox_; // received, not yet acted on

    mutable std::mutex mutex_;                // guards everything below
    mutable std::condition_variable changed_; // frames received or replies sent
    std::string devicePath_;
    bool stopRequested_ = false;
    bool vanishRequested_ = false;
    bool vanished_ = false;
    Faults faults_;
    DriveRegisters registers_;
    MotorModel model_;
    DriveTime modelTime_; // the model has been advanced to here (ahead while recording)
    std::optional<PendingCapture> capture_;
    std::size_t framesTotal_ = 0;
    std::vector<ReceivedFrame> log_;
    std::size_t repliesTotal_ = 0;
    std::vector<SentReply> sent_;
    std::mt19937 garbageRng_;
};

} // namespace pellam::sim
