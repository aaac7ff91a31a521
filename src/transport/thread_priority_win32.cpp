#include "transport/thread_priority.h"

#include <windows.h>

namespace pellam::transport {

// Windows counts priority in steps within the process's class: two steps above normal is
// the highest of the normal class, one step is "above normal".
void raiseThreadPriority(int steps) {
    const int priority = steps >= 2   ? THREAD_PRIORITY_HIGHEST
                         : steps == 1 ? THREAD_PRIORITY_ABOVE_NORMAL
                                      : THREAD_PRIORITY_NORMAL;
    static_cast<void>(SetThreadPriority(GetCurrentThread(), priority));
}

} // namespace pellam::transport
