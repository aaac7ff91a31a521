// pellam: the command line, then the command it names.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/program.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return pellam::cli::runProgram(args);
}
