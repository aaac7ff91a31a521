#pragma once
// The window's artwork, drawn as simple vector pictures at any size: the port and link
// indicators, the alarm lamps, the two pin glyphs of the stay-on-top button, the control
// loop diagram of the parameter tab and the About picture. Pictures are named as the
// model's Image::Picture names them.

#include <QIcon>
#include <QRectF>
#include <string>

class QPainter;

namespace pellam::gui {

// Draws the named picture into the rectangle; returns false for a name it does not know
// (nothing is drawn).
bool drawPicture(QPainter& painter, const QRectF& rect, const std::string& name);

// The stay-on-top button's glyph: 0 unpinned, 1 pinned.
QIcon pinGlyph(int index);

} // namespace pellam::gui
