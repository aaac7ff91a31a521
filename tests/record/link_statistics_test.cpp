/*
 * Checks the link counters: frames sent and re-sent, unanswered commands, unrecognised blocks and
 * replies per category. Reply time is measured from the frame waiting to its reply. The median
 * covers a sliding window of the newest times, while the worst covers all times. Reset clears the
 * counts and the times.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

#include "record/link_statistics.h"

namespace pellam::testing {
namespace {

using namespace std::chrono_literals;
using record::LinkStatistics;
using record::ReplyCategory;

TEST(LinkStatistics, CountsFramesRepliesAndReplyTimes) {
    const LinkStatistics::Time t0{};
    // Times traced: 0 to 30 ms gives 30, the re-send at 420 restarts the clock so 530 gives 110,
    // and 4 s to 4.2 s gives 200. The reply at 600 and the unanswered frame at 700 give none.
    LinkStatistics stats;
    stats.frameSent(false, t0);
    stats.replyReceived(ReplyCategory::VersionReply, t0 + 30ms);
    stats.frameSent(false, t0 + 100ms);
    stats.frameSent(true, t0 + 420ms); // the reply answers the copy
    stats.replyReceived(ReplyCategory::ParameterBlock, t0 + 530ms);
    stats.replyReceived(ReplyCategory::StatusBlock, t0 + 600ms); // no frame waiting: no time
    stats.frameSent(false, t0 + 700ms);
    stats.commandUnanswered();
    stats.blockNotRecognised();
    stats.frameSent(false, t0 + 4s);
    stats.replyReceived(ReplyCategory::StatusBlock, t0 + 4s + 200ms);

    // Five sends in all, the re-send among them.
    EXPECT_EQ(stats.framesSent(), 5u);
    EXPECT_EQ(stats.framesResent(), 1u);
    EXPECT_EQ(stats.unanswered(), 1u);
    EXPECT_EQ(stats.blocksNotRecognised(), 1u);
    EXPECT_EQ(stats.replies(ReplyCategory::StatusBlock), 2u);
    EXPECT_EQ(stats.replies(ReplyCategory::ParameterBlock), 1u);
    EXPECT_EQ(stats.replies(ReplyCategory::Acknowledgement), 0u);
    EXPECT_EQ(stats.medianReplyTime(), LinkStatistics::Duration(110ms)); // 30, 110, 200
    EXPECT_EQ(stats.worstReplyTime(), LinkStatistics::Duration(200ms));

    stats.reset();
    EXPECT_EQ(stats.framesSent(), 0u);
    // With no times left, the median is empty.
    EXPECT_FALSE(stats.medianReplyTime());
}

TEST(LinkStatistics, MedianOfAnEvenCountAndOfTheNewestWindowOnly) {
    const LinkStatistics::Time t0{};
    // Window of four: the first time, 900, slides out of the median. The even count averages the
    // middle two, (20 + 30) / 2 = 25, while the worst still remembers 900.
    LinkStatistics stats(4);
    const std::chrono::milliseconds times[] = {900ms, 10ms, 20ms, 40ms, 30ms};
    for (const auto time : times) {
        stats.frameSent(false, t0);
        stats.replyReceived(ReplyCategory::Acknowledgement, t0 + time);
    }
    EXPECT_EQ(stats.medianReplyTime(), LinkStatistics::Duration(25ms)); // 10 20 30 40
    EXPECT_EQ(stats.worstReplyTime(), LinkStatistics::Duration(900ms)); // worst of all
}

// Over a long run with repeated times, each median is that of the newest window of times.
TEST(LinkStatistics, MedianFollowsTheWindowAsItSlides) {
    const LinkStatistics::Time t0{};
    constexpr std::size_t window = 5;
    LinkStatistics stats(window);
    std::vector<LinkStatistics::Duration> sent;
    for (int i = 0; i < 60; ++i) {
        const LinkStatistics::Duration time((i * 37) % 11 * 1000); // 0-10 ms, repeating
        stats.frameSent(false, t0);
        stats.replyReceived(ReplyCategory::StatusBlock, t0 + time);
        sent.push_back(time);
        // The expected median is recomputed from the newest times, fewer than five during the
        // first four replies.
        std::vector<LinkStatistics::Duration> newest(
            sent.end() - static_cast<std::ptrdiff_t>(std::min(sent.size(), window)), sent.end());
        std::sort(newest.begin(), newest.end());
        const std::size_t n = newest.size();
        const auto expected = n % 2 == 1 ? newest[n / 2] : (newest[n / 2 - 1] + newest[n / 2]) / 2;
        ASSERT_EQ(stats.medianReplyTime(), expected) << "after reply " << i;
    }
}

TEST(LinkStatistics, TextInBothLanguages) {
    LinkStatistics stats;
    stats.frameSent(false, {});
    // One reply of 12500 us is both median and worst, shown as 12.5 ms.
    stats.replyReceived(ReplyCategory::Acknowledgement, LinkStatistics::Time{} + 12500us);
    const std::string en = record::linkStatisticsText(stats, true);
    EXPECT_NE(en.find("Frames sent: 1\n"), std::string::npos) << en;
    EXPECT_NE(en.find("Reply time (median/worst): 12.5 ms / 12.5 ms"), std::string::npos) << en;
    EXPECT_NE(record::linkStatisticsText(stats, false).find("发送帧：1"), std::string::npos);
}

} // namespace
} // namespace pellam::testing
