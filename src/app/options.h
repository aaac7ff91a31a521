#pragma once
// The program's command line.
//
//   pellam-servo [options] [FILE]
//   FILE                 a trace (*.osc) to load, or a parameter file (*.par) to open, at
//                        start, as "装载数据" and "打开" would
//   --demo               start the simulated drive inside the program and pick its device
//   --port DEVICE        pick DEVICE in the port list (added when the system lists none such)
//   --connect            open the picked port at start, as a click on the port button does
//   --lang en|zh         start as if "English" or "中文" had been pressed (not stored)
//   --screenshot FILE    after the delay, save the main window as a PNG and quit
//   --screenshot-delay MS   the delay (default 1500 ms)
//   --tab N              show tab page N (1 to 4) at start
//   --measure KPV[,KPV...]  once connected and read, one apply-and-measure on the tuning
//                        page per KpV given, its question answered Yes (start_measurements.h)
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
    int tab = 0;                 // the page shown at start, 1 to 4; 0: the first
    std::vector<int> measureKpv; // --measure: the KpV of each apply-and-measure
    bool help = false;
    std::string file; // a *.osc or *.par file to load at start; empty: none
    bool version = false;
};

// What kind of file the command line names: by its extension, in any case.
enum class StartFileKind { None, Waveform, Parameters };
StartFileKind startFileKind(const std::string& file);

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
