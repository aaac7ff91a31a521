#pragma once
// Names in a test folder that look like parameter files and are not what they claim: a link
// to a device (z.par), a pipe without a writer, which an open would wait on (f.par), a folder
// (d.par), and a 100 MB file (big.par, sparse).

#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

#include "support/temp_dir.h"

namespace pellam::testing {

inline void makeMisleadingFiles(const TempDir& dir) {
    std::filesystem::create_symlink("/dev/zero", dir.file("z.par"));
    if (::mkfifo(dir.file("f.par").c_str(), 0600) != 0) {
        throw std::runtime_error("mkfifo failed");
    }
    std::filesystem::create_directory(dir.file("d.par"));
    writeBytes(dir.file("big.par"), "");
    std::filesystem::resize_file(dir.file("big.par"), 100 * 1024 * 1024);
}

} // namespace pellam::testing
