#pragma once
// What `pellam` tells the shell that started it.

namespace pellam::cli {

enum class ExitCode {
    Success = 0,
    Differences = 1,   // a comparison found differences, or a verify failed
    Usage = 2,         // bad usage or a bad file, or a write refused (see pellam write)
    DriveFailed = 3,   // the drive did not answer, the port failed, or the set did not come whole
    Interrupted = 130, // Ctrl-C (128 + SIGINT, as shells report it)
    Terminated = 143,  // SIGTERM (128 + SIGTERM), honoured as Ctrl-C is
};

} // namespace pellam::cli
