/*
 * Answers whether standard error is a terminal, using POSIX isatty on its descriptor.
 */
#include "cli/terminal.h"

#include <unistd.h>

namespace pellam::cli {

bool errorOutputIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

} // namespace pellam::cli
