// pellam diff: the differences between the drive and a parameter file, or between two
// files, each file opened with the window's "打开" so that both sides are the values the
// window would show (and write). A key a file holds no line for is shown as missing there,
// not as what its control happened to show; the drive's set is used only when it was read
// whole.
#include "cli/commands.h"
#include "cli/drive_session.h"
#include "cli/json_text.h"
#include "cli/messages.h"
#include "cli/parameter_differences.h"

namespace pellam::cli {
namespace {

// A file's own values as the window shows them after opening it, on a window of its own.
ParameterValues openedParameters(const std::string& path, bool english) {
    DriveSession unconnected("", english);
    const std::vector<std::string> missing = unconnected.openParameterFile(path);
    return withoutKeys(shownParameters(unconnected.window()), missing);
}

// What changed on the drive since its newest backup, as the window finds it on connecting.
ExitCode diffWithLastBackup(const Invocation& inv, std::ostream& out, std::ostream& err) {
    DriveSession session(inv.port, inv.english);
    session.connectForWholeSet();
    const auto& found = session.window().LastVisitDrift;
    if (!found) {
        err << "pellam: " << say(inv.english, form::texts::CliNoBackupYet, {inv.port}) << "\n";
        return ExitCode::Success;
    }
    std::vector<ParameterDifference> differences;
    for (const files::ComparisonRow& row : found->drift) {
        differences.push_back({row.key, row.caption, row.unit, row.drive, row.file});
    }
    if (inv.json) {
        out << JsonObject()
                   .add("backup", found->backup)
                   .addRaw("differences", differencesJson(differences, "drive", "backup"))
                   .text()
            << "\n";
    } else {
        out << differencesText(differences, "drive", found->backup);
        err << "pellam: "
            << say(inv.english, form::texts::CliParametersDifferFrom,
                   {std::to_string(differences.size()), found->backup})
            << "\n";
    }
    return differences.empty() ? ExitCode::Success : ExitCode::Differences;
}

} // namespace

ExitCode runDiff(const Invocation& inv, std::ostream& out, std::ostream& err) {
    if (inv.lastBackup) {
        return diffWithLastBackup(inv, out, err);
    }
    const bool withDrive = !inv.port.empty();
    const std::string firstName = withDrive ? "drive" : inv.files.at(0);
    const std::string secondName = inv.files.at(withDrive ? 0 : 1);
    ParameterValues first;
    if (withDrive) {
        DriveSession session(inv.port, inv.english);
        session.connectForWholeSet();
        first = shownParameters(session.window());
    } else {
        first = openedParameters(inv.files.at(0), inv.english);
    }
    const ParameterValues second = openedParameters(secondName, inv.english);
    const auto differences =
        compareParameters(first, withDrive ? Side::Drive : Side::File, second, Side::File);
    if (inv.json) {
        out << JsonObject()
                   .add("first", firstName)
                   .add("second", secondName)
                   .addRaw("differences", differencesJson(differences, "first", "second"))
                   .text()
            << "\n";
    } else {
        out << differencesText(differences, firstName, secondName);
        err << "pellam: "
            << say(inv.english, form::texts::CliParametersDiffer,
                   {std::to_string(differences.size())})
            << "\n";
    }
    return differences.empty() ? ExitCode::Success : ExitCode::Differences;
}

} // namespace pellam::cli
