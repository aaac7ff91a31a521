#pragma once
// The whole program behind main(): parses the command line, answers --help and --version,
// and runs the command. Returns the exit status (exit_code.h). Data goes to standard
// output, messages to standard error.

#include <string>
#include <vector>

namespace pellam::cli {

int runProgram(const std::vector<std::string>& args);

} // namespace pellam::cli
