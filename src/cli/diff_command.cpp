// pellam diff: the differences between the drive and a parameter file, or between two
// files, each file opened with the window's "打开" so that both sides are the values the
// window would show (and write).
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/parameter_differences.h"

namespace pellam::cli {
namespace {

// A file's set as the window shows it after opening it, on a window of its own.
ParameterValues openedParameters(const std::string& path) {
    DriveSession unconnected("");
    unconnected.openParameterFile(path);
    return shownParameters(unconnected.window());
}

} // namespace

ExitCode runDiff(const Invocation& inv, std::ostream& out, std::ostream& err) {
    const bool withDrive = !inv.port.empty();
    const std::string firstName = withDrive ? "drive" : inv.files.at(0);
    const std::string secondName = inv.files.at(withDrive ? 0 : 1);
    ParameterValues first;
    if (withDrive) {
        DriveSession session(inv.port);
        session.connect();
        first = shownParameters(session.window());
    } else {
        first = openedParameters(inv.files.at(0));
    }
    const ParameterValues second = openedParameters(secondName);
    const auto differences = compareParameters(first, second);
    if (inv.json) {
        out << JsonObject()
                   .add("first", firstName)
                   .add("second", secondName)
                   .addRaw("differences", differencesJson(differences, "first", "second"))
                   .text()
            << "\n";
    } else {
        out << differencesText(differences, firstName, secondName);
        err << "pellam: " << differences.size() << " parameter(s) differ\n";
    }
    return differences.empty() ? ExitCode::Success : ExitCode::Differences;
}

} // namespace pellam::cli
