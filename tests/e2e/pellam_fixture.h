#pragma once
// pellam, the command-line program, run as the program runs it (its command line parsed,
// its output captured) against the simulated drive at 57600 bit/s, with the helpers its
// tests share: backups taken with pellam read, files edited line by line, the parameter
// frames the drive received.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "drive_fixture.h"
#include "protocol/stage_tables.h"
#include "support/temp_dir.h"

namespace pellam::testing {

struct Outcome {
    cli::ExitCode code;
    std::string out;
    std::string err;
};

class PellamE2e : public PacedDriveE2e {
protected:
    Outcome pellam(std::vector<std::string> args) {
        for (std::string& arg : args) {
            if (arg == "DEV") {
                arg = drive.devicePath();
            }
        }
        const auto parsed = cli::parseCommandLine(args, [](const std::string& path) {
            return std::filesystem::exists(path) ? "" : "File not found.";
        });
        EXPECT_EQ(parsed.error, "");
        std::ostringstream out;
        std::ostringstream err;
        const cli::ExitCode code = cli::runCommand(parsed.invocation, out, err);
        return {code, out.str(), err.str()};
    }

    static std::string fileText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The text without its third line (the save time).
    static std::string withoutSaveTime(const std::string& text) {
        std::string out;
        std::istringstream lines(text);
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            if (n != 3) {
                out += line + "\n";
            }
        }
        return out;
    }

    // The words after `prefix` on the first line of the text that starts with it.
    static std::vector<std::string> wordsAfter(const std::string& text, const std::string& prefix) {
        for (const std::string& line : lines(text)) {
            if (line.starts_with(prefix)) {
                std::istringstream in(line.substr(prefix.size()));
                return {std::istream_iterator<std::string>(in), {}};
            }
        }
        return {};
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    }

    // The parameter frames the drive received, re-sent frames counted once.
    std::vector<int> groupWriteCodesReceived() const {
        std::vector<int> codes;
        for (const std::uint8_t code : drive.commandCodes()) {
            if (protocol::isGroupWriteCommand(code)) {
                codes.push_back(code);
            }
        }
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        return codes;
    }

    // A backup of the drive as it is now, taken with pellam read.
    std::filesystem::path backup(const std::string& name) {
        const auto path = dir.path() / name;
        const Outcome run = pellam({"read", "--port", "DEV", "-o", path.string()});
        EXPECT_EQ(run.code, cli::ExitCode::Success) << run.err;
        return path;
    }

    // The file's text with one key line's value replaced.
    void setFileValue(const std::filesystem::path& path, const std::string& key,
                      const std::string& value) {
        std::string text = fileText(path);
        const std::string prefix = key + std::string(13 - key.size(), ' ') + "=";
        const auto start = text.find(prefix);
        ASSERT_NE(start, std::string::npos) << key;
        const auto valueStart = start + prefix.size();
        text.replace(valueStart, text.find("\r\n", valueStart) - valueStart, value);
        std::ofstream(path, std::ios::binary) << text;
    }

    TempDir dir;
};

} // namespace pellam::testing
