#include "files/file_refusals.h"

#include <sys/stat.h>

namespace pellam::files {

namespace t = form::texts;

// Windows knows folders, character devices ("NUL", "COM1") and pipes.
const form::TextPair* nonRegularKind(mode_t mode) {
    switch (mode & _S_IFMT) {
    case _S_IFREG:
        return nullptr;
    case _S_IFDIR:
        return &t::KindFolder;
    case _S_IFIFO:
        return &t::KindPipe;
    default:
        return &t::KindDevice;
    }
}

} // namespace pellam::files
