#pragma once
// An icon that is made the first time it is drawn or measured, for icons a widget asks for
// when it is made but shows only in some cases.

#include <QIcon>
#include <functional>

namespace pellam::gui {

// The icon `make` returns, made on first use (once; copies share it).
QIcon lazyIcon(std::function<QIcon()> make);

} // namespace pellam::gui
