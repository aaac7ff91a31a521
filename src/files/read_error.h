#pragma once
// Where reading a file's text stopped: the first value that did not convert.

#include <string>

namespace pellam::files {

struct ReadError {
    int line = 0;        // 1 for the file's first line
    std::string message; // the runtime's conversion text, as the error report shows it
};

} // namespace pellam::files
