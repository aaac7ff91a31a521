// The reasons an open failure gives: the system's words, and after a permission error the
// way out.
#include <gtest/gtest.h>

#include <cerrno>

#include "form/texts.h"
#include "transport/comm_texts.h"

namespace pellam::transport {
namespace {

// Only EACCES and EPERM expect the reason followed by a newline and the JoinDialout text; ENOENT
// and EBUSY expect the bare system words, unchanged.
TEST(CommTexts, ASystemReasonAddsTheDialoutHintOnlyToPermissionErrors) {
    const struct {
        int error;
        const char* reason;
        bool hint;
    } cases[] = {
        {ENOENT, "No such file or directory", false},
        {EBUSY, "Device or resource busy", false},
        {EACCES, "Permission denied", true},
        {EPERM, "Operation not permitted", true},
    };
    for (const auto& c : cases) {
        const form::ErrorDetail detail = systemReason(c.error);
        const std::string english =
            c.hint ? std::string(c.reason) + "\n" + form::texts::JoinDialout.english
                   : std::string(c.reason);
        // The Chinese detail keeps the same English system words, and only the appended hint
        // switches language.
        const std::string chinese =
            c.hint ? std::string(c.reason) + "\n" + form::texts::JoinDialout.chinese
                   : std::string(c.reason);
        EXPECT_EQ(detail.english, english) << c.reason;
        EXPECT_EQ(detail.chinese, chinese) << c.reason;
    }
}

TEST(CommTexts, ALockNamesItsOwnerAndFileInBothLanguages) {
    // With process 4242 and a lock path, both languages name the owner and the full lock-file
    // path.
    const form::ErrorDetail held = lockedDetail(4242, "/run/lock/LCK..ttyUSB0");
    EXPECT_EQ(held.english, "The device is in use by process 4242 (lock file "
                            "/run/lock/LCK..ttyUSB0).");
    EXPECT_EQ(held.chinese, "设备正被进程 4242 使用（锁文件 /run/lock/LCK..ttyUSB0）。");
    // Process id 0 stands for a lock file with no readable owner, so only the path and the English
    // "holds no process id" wording are checked, not the whole sentence.
    const form::ErrorDetail unknown = lockedDetail(0, "/run/lock/LCK..ttyS0");
    EXPECT_NE(unknown.english.find("/run/lock/LCK..ttyS0 holds no process id"), std::string::npos);
    EXPECT_NE(unknown.chinese.find("/run/lock/LCK..ttyS0"), std::string::npos);
}

} // namespace
} // namespace pellam::transport
