/*
 * Counts link traffic and keeps reply times. frameSent marks when the latest frame left, and
 * replyReceived turns the time since then into a reply time once, clearing the mark. A later reply
 * without a new frame is therefore counted by kind but not timed. Each time goes into an
 * arrival-order deque and a sorted vector holding the same values, so the oldest can be dropped
 * and the median read without sorting. The text function formats counts and times in either
 * language.
 */
#include "record/link_statistics.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "form/texts.h"

namespace pellam::record {

void LinkStatistics::frameSent(bool resend, Time at) {
    ++sent_;
    if (resend) {
        ++resent_;
    }
    // A resend overwrites the mark, so the reply time runs from the latest copy.
    waitingSince_ = at; // the reply answers the latest copy
}

void LinkStatistics::replyReceived(ReplyCategory category, Time at) {
    ++replies_[static_cast<std::size_t>(category)];
    if (!waitingSince_) {
        return;
    }
    const auto elapsed = std::chrono::duration_cast<Duration>(at - *waitingSince_);
    waitingSince_.reset();
    replyTimes_.push_back(elapsed);
    // upper_bound keeps the vector sorted, placing an equal time after those already there.
    sortedTimes_.insert(std::upper_bound(sortedTimes_.begin(), sortedTimes_.end(), elapsed),
                        elapsed);
    while (replyTimes_.size() > window_) {
        // Removes one copy of the oldest time. lower_bound finds a value equal to it because it
        // was inserted earlier, and with duplicates any equal one will do.
        sortedTimes_.erase(
            std::lower_bound(sortedTimes_.begin(), sortedTimes_.end(), replyTimes_.front()));
        replyTimes_.pop_front();
    }
    // The worst is kept over every reply since the last reset, not only those in the window.
    worst_ = worst_ ? std::max(*worst_, elapsed) : elapsed;
}

std::optional<LinkStatistics::Duration> LinkStatistics::medianReplyTime() const {
    const std::size_t n = sortedTimes_.size();
    if (n == 0) {
        return std::nullopt;
    }
    if (n % 2 == 1) {
        return sortedTimes_[n / 2];
    }
    // With an even count, the two middle values are averaged: 3 ms and 5 ms give 4 ms. The
    // division truncates to whole microseconds.
    return (sortedTimes_[n / 2 - 1] + sortedTimes_[n / 2]) / 2;
}

std::optional<LinkStatistics::Duration> LinkStatistics::worstReplyTime() const {
    return worst_;
}

namespace {

std::string milliseconds(const std::optional<LinkStatistics::Duration>& d) {
    if (!d) {
        return "-";
    }
    char buffer[48];
    // Duration counts microseconds, so 1234 shows as "1.2 ms".
    std::snprintf(buffer, sizeof buffer, "%.1f ms", static_cast<double>(d->count()) / 1000.0);
    return buffer;
}

std::string line(const form::TextPair& label, bool english, const std::string& value) {
    return std::string(label.in(english)) + value + "\n";
}

} // namespace

std::string linkStatisticsText(const LinkStatistics& s, bool english) {
    namespace t = form::texts;
    using R = ReplyCategory;
    std::string text;
    text += line(t::LinkFramesSent, english, std::to_string(s.framesSent()));
    text += line(t::LinkFramesResent, english, std::to_string(s.framesResent()));
    text += line(t::LinkUnanswered, english, std::to_string(s.unanswered()));
    // Reply counts in enumeration order: acknowledgement, parameter block, version, status, scope.
    text += line(t::LinkReplies, english,
                 std::to_string(s.replies(R::Acknowledgement)) + " / " +
                     std::to_string(s.replies(R::ParameterBlock)) + " / " +
                     std::to_string(s.replies(R::VersionReply)) + " / " +
                     std::to_string(s.replies(R::StatusBlock)) + " / " +
                     std::to_string(s.replies(R::ScopeBlock)));
    text += line(t::LinkNotRecognised, english, std::to_string(s.blocksNotRecognised()));
    // The last line has no trailing newline.
    text += std::string(t::LinkReplyTime.in(english)) + milliseconds(s.medianReplyTime()) + " / " +
            milliseconds(s.worstReplyTime());
    return text;
}

} // namespace pellam::record
