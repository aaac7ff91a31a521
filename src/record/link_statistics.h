#pragma once
// Link statistics since the port was opened: frames sent and re-sent, commands given up at
// the silence limit, replies by kind, blocks not recognised, and the reply time (from a
// frame handed to the line to the reply block's arrival on the user-interface thread; it
// includes the drive's end-of-reply pause). The median is over the newest `window` reply
// times, the worst over all of them, so memory stays bounded. The window is also kept
// sorted: the status lamp's tool tip shows the median after every reply.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace pellam::record {

enum class ReplyCategory { Acknowledgement, ParameterBlock, VersionReply, StatusBlock, ScopeBlock };
inline constexpr std::size_t ReplyCategoryCount = 5;

class LinkStatistics {
public:
    using Time = std::chrono::steady_clock::time_point;
    using Duration = std::chrono::microseconds;

    explicit LinkStatistics(std::size_t window = 1000) : window_(window == 0 ? 1 : window) {}

    void reset() { *this = LinkStatistics(window_); }
    // A frame left for the line; `resend` when it repeats the one still unanswered.
    void frameSent(bool resend, Time at);
    // A recognised reply: counted by kind; the time since the last frame sent is a reply time
    // when a frame was waiting for it.
    void replyReceived(ReplyCategory category, Time at);
    void blockNotRecognised() { ++unrecognised_; }
    void commandUnanswered() { ++unanswered_; }

    std::uint64_t framesSent() const { return sent_; }
    std::uint64_t framesResent() const { return resent_; }
    std::uint64_t unanswered() const { return unanswered_; }
    std::uint64_t replies(ReplyCategory category) const {
        return replies_[static_cast<std::size_t>(category)];
    }
    std::uint64_t blocksNotRecognised() const { return unrecognised_; }
    std::optional<Duration> medianReplyTime() const;
    std::optional<Duration> worstReplyTime() const;

private:
    std::size_t window_;
    std::uint64_t sent_ = 0;
    std::uint64_t resent_ = 0;
    std::uint64_t unanswered_ = 0;
    std::uint64_t unrecognised_ = 0;
    std::array<std::uint64_t, ReplyCategoryCount> replies_{};
    std::optional<Time> waitingSince_;
    std::deque<Duration> replyTimes_;   // in arrival order, to drop the oldest
    std::vector<Duration> sortedTimes_; // the same, in order of length, for the median
    std::optional<Duration> worst_;
};

// The statistics as lines of text in either language (tool tip, log window, report).
std::string linkStatisticsText(const LinkStatistics& stats, bool english);

} // namespace pellam::record
