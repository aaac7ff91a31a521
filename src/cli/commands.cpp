#include "cli/commands.h"

namespace pellam::cli {

ExitCode runCommand(const Invocation& inv, std::ostream& out, std::ostream& err) {
    switch (inv.command) {
    case Command::Ports:
        return runPorts(inv, out, err);
    default:
        err << "pellam: " << commandName(inv.command) << " is not available in this build\n";
        return ExitCode::Usage;
    }
}

} // namespace pellam::cli
