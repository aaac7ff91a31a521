#pragma once
// The program's look: style, the CJK font every caption is drawn in, and the mapping of
// the model's colours and texts onto Qt's.

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "form/controls.h"

class QApplication;

namespace pellam::gui {

// WenQuanYi Micro Hei 9 pt (or another CJK font present), so Chinese captions are readable.
QFont windowFont();
// Fusion style and the window font for the whole application.
void applyLookAndFeel(QApplication& app);

// The model's colour; an invalid QColor for clDefault (keep the palette's own).
QColor toQColor(form::TColor color);

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace pellam::gui
