#pragma once
// TEXT TABLE (to move): the serial component's texts that come with a Chinese and an
// English form. They are kept together here until the program's one text table takes them.
// The six failure messages themselves are fixed English texts and stay in comm.cpp.

#include <sys/types.h>

#include <string>

#include "form/errors.h"

namespace pellam::transport {

struct CommText {
    const char* chinese;
    const char* english;
};

namespace comm_text {
// A lock file names a running process; {pid} and {file} are filled in.
inline constexpr CommText kLockedByProcess{"设备正被进程 {pid} 使用（锁文件 {file}）。",
                                           "The device is in use by process {pid} (lock file "
                                           "{file})."};
// A lock file without a process id in it.
inline constexpr CommText kLockedUnknown{
    "设备已被锁定：锁文件 {file} 中没有进程号。确认没有程序在使用该设备后，可以删除这个文件。",
    "The device is locked: the lock file {file} holds no process id. Once no program uses the "
    "device, the file can be removed."};
// Another program holds the device open (flock).
inline constexpr CommText kInUse{"设备正被另一个程序使用。",
                                 "The device is in use by another program."};
// After a permission error.
inline constexpr CommText kJoinDialout{
    "请把当前用户加入 dialout 组（sudo usermod -aG dialout 用户名），然后重新登录。",
    "Add your user to the dialout group (sudo usermod -aG dialout USER), then log in again."};
} // namespace comm_text

// The detail of an open failure: the system's reason for `error` (as the system words it, in
// both languages), and for a permission error the hint to join the dialout group.
ErrorDetail systemReason(int error);
// The detail of an open refused by a lock file.
ErrorDetail lockedDetail(pid_t owner, const std::string& lockFile);
ErrorDetail inUseDetail();

} // namespace pellam::transport
