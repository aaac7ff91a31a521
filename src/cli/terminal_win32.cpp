#include "cli/terminal.h"

#include <windows.h>

namespace pellam::cli {

// A console answers GetConsoleMode; a file or a pipe does not.
bool errorOutputIsTerminal() {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

} // namespace pellam::cli
