#pragma once
// The window model on a drive, without a window: the real serial component on the device,
// TFrmMain started as the program starts it with that device as its only port, and the
// headless loop that runs the model's timers and delivers the serial notifications. The
// commands press the window's buttons and choose files in its dialogs, so every frame,
// reply and file goes through the window's own handlers.
//
// A wait ends with DriveError when the window gives up for silence ("通讯故障" after 150
// ticks without a reply) or reports an error; opening the port fails with the serial
// component's text and the system's reason.

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drive/parameter_set_arrival.h"
#include "form/errors.h"
#include "transport/comm.h"
#include "transport/waking_notify_sink.h"
#include "ui/frm_main.h"
#include "ui/headless_loop.h"
#include "ui/ui_services.h"

namespace pellam::cli {

// The drive did not answer, or the port failed: exit status 3.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window's surroundings: message boxes are kept for the command to report, the file
// dialogs choose the file the command line named.
class CommandLineServices : public ui::UiServices {
public:
    void showMessage(const std::string& text) override { messages.push_back(text); }
    // The window's questions before a write-all: the command has asked its own (its options
    // answer them) before it presses the button, so they are answered as `confirm` says.
    void askToConfirm(const std::string& text, std::function<void()> onYes) override {
        questions.push_back(text);
        if (confirm) {
            onYes();
        }
    }
    std::vector<std::string> serialPorts() override { return {port}; }
    void chooseFileToOpen(const std::string&, FileChosen onChosen) override { onChosen(file); }
    void chooseFileToSave(const std::string&, FileChosen onChosen) override { onChosen(file); }
    // No command presses "比较...": `pellam diff` prints its own differences.
    void showComparison(const std::vector<files::ComparisonRow>&, const std::string&,
                        bool) override {}
    // Without a window there is no chart to draw.
    std::string chartPicture(const std::string& chartName, ui::PictureFormat) override {
        throw form::EInOutError("Cannot draw the chart \"" + chartName + "\"", 100);
    }

    std::string port;
    std::string file; // what the next dialog chooses
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    bool confirm = false;
};

class DriveSession {
public:
    // The window speaks `english` or Chinese, as the command's messages do.
    explicit DriveSession(const std::string& port, bool english = true);
    ~DriveSession();
    DriveSession(const DriveSession&) = delete;
    DriveSession& operator=(const DriveSession&) = delete;

    // Opens the port with the window's toggle and waits until the drive's version and all
    // its parameters are in, as the window reads them after opening. The live values come
    // with the status polls after that (awaitSettledLiveValues).
    void connect();
    // connect(), then makes sure the window holds the drive's whole set: when the version or
    // a group of parameters failed its check or did not come, the read is made once more
    // (the parameters with "读取全部参数", the version by opening the port again); when
    // that does not bring them, throws DriveError naming what is missing.
    void connectForWholeSet();
    // "读取全部参数", and the wait for the parameter block.
    void readAll();
    // Forgets the parameter groups read so far: what unreadGroups() names from now on is
    // what the reads after this call did not bring.
    void forgetParameterGroups();
    // What the reads since the port was opened (or since forgetParameterGroups) did not bring
    // with a good checksum: the names of the missing reply codes' parameters
    // (drive::replyCodeName), and "version" when the version reply failed its check.
    std::vector<std::string> unreadGroups() const;
    // The file keys among those parameters (the values a comparison of sets looks at).
    std::vector<std::string> unreadKeys() const;
    // "打开" with the file chosen in its dialog; a file the window cannot read throws
    // RefusedError with the path, the line that stopped it and the window's text. Needs no
    // connection. Returns the file keys the file holds no line for: their controls keep what
    // they showed.
    std::vector<std::string> openParameterFile(const std::string& path);
    // Waits for a status block newer than the call (whether the drive runs, say).
    void awaitStatus();
    // Waits until the live values are the drive's own: a status block newer than the call,
    // and as many since the port opened as the window averages the speed over (until then
    // its average still holds the zeros it starts with, and shows a fraction of the speed).
    void awaitSettledLiveValues();
    // Runs the model until `done` holds; throws DriveError on silence, RefusedError on an
    // error the window reports. A drive that answers needs less than `limit` for anything
    // but a capture; a wait that reaches it throws DriveError saying how long it waited.
    void runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = LongestWait);
    static constexpr std::chrono::milliseconds LongestWait{120'000};
    // Runs the model for a while (silence, an error or Ctrl-C still end it as above).
    void runFor(std::chrono::milliseconds duration);

    // Nothing under way but, at most, a status poll.
    bool idle() const;

    ui::TFrmMain& window() { return window_; }
    CommandLineServices& services() { return services_; }
    int parameterBlocks() const { return parameterBlocks_; }
    int statusBlocks() const { return statusBlocks_; }
    int scopeBlocks() const { return scopeBlocks_; }
    // The frames of the command's own the drive has answered: acknowledgements, version
    // replies, parameter and scope blocks (status polls are not the command's).
    int answeredFrames() const;
    // The command codes the drive acknowledged, in order (status polls included).
    const std::vector<int>& acknowledged() const { return acknowledged_; }
    // Checked at every pass: an interrupt (Ctrl-C) ends a wait with DriveInterrupted.
    std::function<bool()> interrupted;
    // Called after every pass of a wait (to redraw a progress bar).
    std::function<void()> afterEachPass;

private:
    void wireCounting();
    void takeParameterGroups(const std::string& block);
    void takeVersionReply(const std::string& block);
    // Runs the model until `done` holds (true) or the limit passes (false).
    bool wait(const std::function<bool()>& done, std::chrono::milliseconds limit);

    transport::WakingNotifySink sink_;
    transport::TComm comm_{sink_};
    CommandLineServices services_;
    ui::TFrmMain window_{comm_, services_};
    ui::HeadlessLoop loop_{window_, sink_};
    int parameterBlocks_ = 0;
    int statusBlocks_ = 0;
    int scopeBlocks_ = 0;
    int versionReplies_ = 0;
    std::vector<int> acknowledged_;
    drive::ParameterSetArrival goodGroups_; // reply codes that came with a good checksum
    bool versionGood_ = true;               // the last version reply passed its check
    bool english_ = true;
    std::size_t reportedErrors_ = 0;
};

// The window reported an error in its error box (a value it refuses to send, a file it
// cannot read): exit status 2.
class RefusedError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A wait ended by the person (Ctrl-C).
class DriveInterrupted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace pellam::cli
