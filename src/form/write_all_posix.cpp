/*
 * Calls write() until the whole view is out, retrying on EINTR.
 */
#include "form/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace pellam::form {

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // A short write keeps the unwritten tail for the next pass.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace pellam::form
