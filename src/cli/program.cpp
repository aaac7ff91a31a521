#include "cli/program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/exit_code.h"
#include "cli/terminal.h"
#include "files/text_file.h"
#include "form/errors.h"

namespace pellam::cli {
namespace {

// The checks the window's open makes before it reads, so that a file it would refuse is
// refused before the drive is touched.
std::string fileProblem(const std::string& path) {
    try {
        files::checkFileToRead(path);
    } catch (const form::Exception& e) {
        return form::errorReportText(e.what());
    }
    return {};
}

int code(ExitCode exit) {
    return static_cast<int>(exit);
}

} // namespace

int runProgram(const std::vector<std::string>& args) {
    const ParsedCommandLine parsed = parseCommandLine(args, fileProblem);
    Invocation inv = parsed.invocation;
    // A progress bar only where a person sees it redrawn; logs and pipes get none.
    inv.progress = errorOutputIsTerminal();
    if (!inv.languageGiven) {
        inv.english =
            localeIsEnglish(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    }
    if (!parsed.error.empty()) {
        std::cerr << "pellam: " << parsed.error << "\n"
                  << "Try 'pellam --help'.\n";
        return code(ExitCode::Usage);
    }
    if (inv.help) {
        std::cout << usageText(inv.command);
        return code(ExitCode::Success);
    }
    if (inv.version) {
        std::cout << versionText();
        return code(ExitCode::Success);
    }
    return code(runCommand(inv, std::cout, std::cerr));
}

} // namespace pellam::cli
