#pragma once
// The commands of `pellam`, each in a file of its own (ports_command.cpp ...). Each writes
// its data to `out` and its messages to `err`, and returns how it ended.

#include <ostream>

#include "cli/command_line.h"
#include "cli/exit_code.h"

namespace pellam::cli {

ExitCode runCommand(const Invocation& inv, std::ostream& out, std::ostream& err);

ExitCode runPorts(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runInfo(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runRead(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runWrite(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runDiff(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runCapture(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runWatch(const Invocation& inv, std::ostream& out, std::ostream& err);
// The tuning workbench's commands (tuning_commands.cpp).
ExitCode runRun(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runStop(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runStep(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runMeasure(const Invocation& inv, std::ostream& out, std::ostream& err);
ExitCode runDoctor(const Invocation& inv, std::ostream& out, std::ostream& err);

} // namespace pellam::cli
