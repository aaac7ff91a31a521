#include "transport/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

namespace pellam::transport {

void raiseThreadPriority(int steps) {
    // On Linux the nice value belongs to the thread (PRIO_PROCESS with a thread id).
    const auto tid = static_cast<id_t>(gettid());
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (errno == 0) {
        static_cast<void>(setpriority(PRIO_PROCESS, tid, current - steps));
    }
}

} // namespace pellam::transport
