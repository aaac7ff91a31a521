#pragma once
// How the view hands a user event to the window model. The view never calls a handler
// directly: it passes the call to a Dispatcher, which runs it, reports what it throws and
// then repaints every view. The shell's dispatcher shows the error box; tests record.
//
// User-interface thread only.

#include <functional>

namespace pellam::gui {

class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    virtual void dispatch(const std::function<void()>& handler) = 0;
};

} // namespace pellam::gui
