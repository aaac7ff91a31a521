#pragma once
// The one QApplication of the view tests, created on first use: offscreen unless another
// platform is asked for, with the program's style and font.

#include <functional>

class QApplication;
class QWidget;

namespace pellam::testing {

QApplication& qtApp();

// Shows the page at that index of the window's tab control, as a click on its tab does.
void showPage(QWidget& window, int index);
// Shows every page of the window's tab control once, as a user looking at each does, and
// comes back to the page shown before.
void lookAtEveryPage(QWidget& window);

// Runs the event loop until the condition holds (looked at every 10 ms) or the time is up;
// returns whether it holds.
bool runUntil(const std::function<bool()>& done, int limitMs = 10000);

} // namespace pellam::testing
