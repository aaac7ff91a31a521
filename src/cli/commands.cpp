/*
 * Routes a parsed invocation to the function for its command and turns the errors those functions
 * throw into exit codes. runCommand wraps dispatch: a DriveError prints "pellam: " and its text
 * and ends with DriveFailed, while a RefusedError prints the same form but ends with Usage. Any
 * other exception is not caught here. Command::None, or any value without a case, prints "no
 * command given" and yields Usage.
 */
#include "cli/commands.h"

#include "cli/drive_session.h"

namespace pellam::cli {
namespace {

ExitCode dispatch(const Invocation& inv, std::ostream& out, std::ostream& err) {
    switch (inv.command) {
    case Command::Ports:
        return runPorts(inv, out, err);
    case Command::Info:
        return runInfo(inv, out, err);
    case Command::Read:
        return runRead(inv, out, err);
    case Command::Write:
        return runWrite(inv, out, err);
    case Command::Diff:
        return runDiff(inv, out, err);
    case Command::Capture:
        return runCapture(inv, out, err);
    case Command::Watch:
        return runWatch(inv, out, err);
    case Command::Run:
        return runRun(inv, out, err);
    case Command::Stop:
        return runStop(inv, out, err);
    case Command::Step:
        return runStep(inv, out, err);
    case Command::Measure:
        return runMeasure(inv, out, err);
    case Command::Doctor:
        return runDoctor(inv, out, err);
    default:
        err << "pellam: no command given\n";
        return ExitCode::Usage;
    }
}

} // namespace

ExitCode runCommand(const Invocation& inv, std::ostream& out, std::ostream& err) {
    try {
        return dispatch(inv, out, err);
    } catch (const DriveError& e) {
        err << "pellam: " << e.what() << "\n";
        return ExitCode::DriveFailed;
    } catch (const RefusedError& e) {
        err << "pellam: " << e.what() << "\n";
        return ExitCode::Usage;
    }
}

} // namespace pellam::cli
