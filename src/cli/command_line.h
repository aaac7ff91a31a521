#pragma once
// The command line of `pellam`: a command and its options, in any order (options may come
// before or after the command). Pure: whether a named file can be read is asked of a function
// the caller gives, so the parser is tested with a table.
//
//   pellam [--json] COMMAND [options] [FILES]
//   pellam --help | --version | COMMAND --help

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/watch_timing.h"

namespace pellam::cli {

enum class Command {
    None,
    Ports,
    Info,
    Read,
    Write,
    Diff,
    Capture,
    Watch,
    Run,
    Stop,
    Step,
    Measure,
    Doctor
};

struct Invocation {
    Command command = Command::None;
    bool help = false;
    bool version = false;
    bool json = false;
    std::string port;
    std::string output; // -o: the file read or capture writes
    std::vector<std::string> files;
    bool verify = false;
    bool dryRun = false;
    bool partial = false;       // write: a file that lacks keys may be written
    bool runningOk = false;     // write: a running drive may be written
    bool lastBackup = false;    // diff: the drive against its newest backup
    bool english = true;        // --lang: the language of messages (the window's texts included)
    bool languageGiven = false; // --lang was given; otherwise the program asks the locale
    std::string channel1;       // capture: a channel name of the window's lists; empty: its default
    std::string channel2;
    std::optional<int> cycle;                // capture: the sampling cycle count
    std::optional<int> count;                // watch: lines to print; none: until Ctrl-C
    int intervalMs = DefaultWatchIntervalMs; // watch: time between two lines
    bool progress = false; // not an option: the program sets it when stderr is a terminal
    // run, stop, step, measure (the tuning workbench)
    bool yes = false;                 // run: the motor may be started
    std::optional<int> speed;         // run: the speed set-point in rpm
    std::optional<int> amplitude;     // step, measure: the step amplitude in rpm
    std::optional<int> period;        // step, measure: the switching time in ms
    std::optional<int> kpv, kiv, kdv; // measure: the gains to write (the drive's otherwise)
};

struct ParsedCommandLine {
    Invocation invocation;
    std::string error; // empty when understood: the text for standard error otherwise
};

// Why a file the command line names cannot be read ("File not found.", "Not a regular file
// (a pipe)."); empty when it can.
using FileProblem = std::function<std::string(const std::string& path)>;

// The arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args,
                                   const FileProblem& fileProblem);

// The language when --lang is not given: Chinese when the locale's messages are (the first
// of LC_ALL, LC_MESSAGES and LANG that is set and not empty starts with "zh"), otherwise
// English. Arguments may be null.
bool localeIsEnglish(const char* lcAll, const char* lcMessages, const char* lang);

// The program's help, or one command's ("pellam read --help").
std::string usageText(Command command = Command::None);
// "pellam 1.6" and a newline.
std::string versionText();
std::string_view commandName(Command command);

} // namespace pellam::cli
