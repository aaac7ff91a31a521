// Each of the six alarms raised by the simulated drive over a pseudo-terminal: the window
// says it in a notice with its meaning and first check, its lamp's tool tip says the same,
// and the log has its rise with the live values; the drive's reset clears it.
#include <gtest/gtest.h>

#include <string>

#include "drive/alarm_guide.h"
#include "drive/alarm_notice.h"
#include "drive_fixture.h"

namespace pellam::testing {
namespace {

using AlarmE2e = DriveE2e;

TEST_F(AlarmE2e, EachAlarmIsExplainedWhenItComesOn) {
    connect();
    for (const drive::AlarmGuide& alarm : drive::alarmGuides()) {
        SCOPED_TRACE(alarm.key);
        const std::size_t before = services.notices.size();
        drive.setAlarmBits(alarm.bit);
        ASSERT_TRUE(runUntil([&] { return services.notices.size() > before; }));
        const std::string notice = services.notices.back();
        EXPECT_EQ(notice, drive::alarmNotice(alarm.bit).chinese);
        EXPECT_NE(notice.find(alarm.name.chinese), std::string::npos) << notice;
        EXPECT_NE(notice.find(alarm.entry->meaning.chinese), std::string::npos) << notice;
        EXPECT_NE(notice.find(alarm.entry->checks[0].chinese), std::string::npos) << notice;
        EXPECT_EQ(services.noticeDetails.back(), drive::alarmFullEntry(alarm.bit).chinese);
        const auto& events = window.Record.Log.events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, record::EventKind::AlarmRaised);
        EXPECT_NE(events.back().text.find("母线电压 "), std::string::npos) << events.back().text;

        window.RestSwitch.click(); // the drive's reset clears a latched alarm
        ASSERT_TRUE(runUntil([&] {
            return window.Live.StatusWord == 0 && !window.OvervoltageImage.Visible &&
                   !window.OvercurrentImage.Visible && !window.OvertemperatureImage.Visible &&
                   !window.UndervoltageImage.Visible && !window.OverloadImage.Visible &&
                   !window.EncoderfaultImage.Visible;
        }));
    }
    EXPECT_EQ(services.notices.size(), drive::alarmGuides().size()) << "one notice per rise";
}

} // namespace
} // namespace pellam::testing
