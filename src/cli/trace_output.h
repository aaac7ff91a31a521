#pragma once
// Writing the window's trace as capture and measure do: FILE.csv as the CSV export writes
// it, anything else as the waveform file ("保存数据"). Returns the name written; throws
// RefusedError when it cannot be written.

#include <string>

namespace pellam::cli {

class DriveSession;

bool endsWithCsv(const std::string& path);
std::string writeTrace(DriveSession& session, const std::string& output);

} // namespace pellam::cli
