#pragma once
// The program's command line.
//
//   --demo               start the simulated drive inside the program and pick its device
//   --port DEVICE        pick DEVICE in the port list (added when the system lists none such)
//   --connect            open the picked port at start, as a click on the port button does
//   --lang en|zh         start as if "English" or "中文" had been pressed (not stored)
//   --screenshot FILE    after the delay, save the main window as a PNG and quit
//   --screenshot-delay MS   the delay (default 1500 ms)
//   --help               print this and quit
//   --version            print the program's name and version and quit

#include <string>
#include <vector>

namespace pellam::app {

struct Options {
    bool demo = false;
    std::string port;
    bool connect = false;
    std::string lang; // "en", "zh" or empty: the window's own start captions
    std::string screenshot;
    int screenshotDelayMs = 1500;
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    Options options;
    std::string error; // empty when the command line was understood
};

// The arguments after the program name (the toolkit's own options already removed).
ParsedOptions parseOptions(const std::vector<std::string>& args);
std::string usageText();
// "pellam-servo 1.6" and a newline: the program's name and the project's version.
std::string versionText();

} // namespace pellam::app
