#pragma once
// The one QApplication of the view tests, created on first use: offscreen unless another
// platform is asked for, with the program's style and font.

class QApplication;

namespace pellam::testing {

QApplication& qtApp();

} // namespace pellam::testing
