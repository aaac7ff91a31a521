/*
 * Maps the file-type bits of a stat mode to a kind text; any type not listed, character and block
 * devices among them, counts as a device.
 */
#include "files/file_refusals.h"

#include <sys/stat.h>

namespace pellam::files {

namespace t = form::texts;

const form::TextPair* nonRegularKind(mode_t mode) {
    switch (mode & S_IFMT) {
    case S_IFREG:
        return nullptr;
    case S_IFDIR:
        return &t::KindFolder;
    case S_IFIFO:
        return &t::KindPipe;
    case S_IFSOCK:
        return &t::KindSocket;
    default: // character and block devices
        return &t::KindDevice;
    }
}

} // namespace pellam::files
