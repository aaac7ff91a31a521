#pragma once
// Whether the program's error output is a terminal a person watches (isatty on Linux, a
// console on Windows): only there is a progress bar drawn.

namespace pellam::cli {

bool errorOutputIsTerminal();

} // namespace pellam::cli
