#pragma once
// What `pellam` tells the shell that started it.

namespace pellam::cli {

enum class ExitCode {
    Success = 0,
    Differences = 1,   // a comparison found differences, or a verify failed
    Usage = 2,         // bad usage or a bad file
    DriveFailed = 3,   // the drive did not answer, or the port failed
    Interrupted = 130, // Ctrl-C (128 + SIGINT, as shells report it)
};

} // namespace pellam::cli
