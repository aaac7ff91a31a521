#pragma once
// How the program ends once its own parts have gone.
//
// When main() leaves, the window, the serial line and the event log have already been torn
// down the ordinary way (the port closed, its lock released, every queued log line on disk,
// a file dialog's history saved). What is left is Qt's application object (the display
// connection, fonts, caches, plugins) and the libraries' own ends. None of that keeps
// anything, and taking it down one object at a time costs more than the operating system
// takes to reclaim the whole process at once. So the process ends there, unless something
// would be lost:
// - text copied from the program is on the clipboard: under X11 Qt hands it to the desktop's
//   clipboard manager while the application object goes, so that it can still be pasted;
// - the program is built with a sanitizer, whose leak check runs at the ordinary end.
//
// User-interface thread only, while the application object exists.

namespace pellam::app {

// Ends the process with `status` (standard output and error flushed) when nothing is lost by
// leaving Qt's teardown out; otherwise returns `status` for main() to return.
int endProcess(int status);

} // namespace pellam::app
