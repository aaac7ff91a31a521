#pragma once
// The details the serial component gives under its fixed English failure messages: the
// system's reason, and what the person can do about a lock or a permission. The texts are
// in the program's text table; the six failure messages themselves stay in comm.cpp.

#include <sys/types.h>

#include <string>

#include "form/errors.h"

namespace pellam::transport {

// The detail of an open failure: the system's reason for `error` (as the system words it, in
// both languages). On Linux `error` is an errno value, and a permission error adds the hint to
// join the dialout group; on Windows it is a system error code (GetLastError), and "access
// denied", which is how Windows refuses a port another program holds, adds that it is in use.
form::ErrorDetail systemReason(int error);
// The detail of an open refused by a lock file.
form::ErrorDetail lockedDetail(pid_t owner, const std::string& lockFile);
form::ErrorDetail inUseDetail();

} // namespace pellam::transport
