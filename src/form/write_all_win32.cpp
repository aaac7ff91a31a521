#include "form/write_all.h"

#include <io.h>

#include <algorithm>
#include <climits>

namespace pellam::form {

// The C runtime's descriptors: _write takes at most INT_MAX bytes at a time, and a partial
// write is continued as on Linux.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const auto chunk = static_cast<unsigned int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const int wrote = ::_write(fd, bytes.data(), chunk);
        if (wrote < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

} // namespace pellam::form
