#include "gui/look.h"

#include <QApplication>
#include <QPalette>

namespace pellam::gui {

QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Droid Sans Fallback")});
    font.setPointSize(9);
    // Glyphs snapped to whole pixels both ways: with the light hinting fontconfig asks for,
    // Qt renders each glyph again at every sub-pixel position it is drawn at (the first page's
    // Chinese captions made FreeType load glyphs about a thousand times, three quarters of
    // them again); whole-pixel glyphs are rendered once each, and their strokes stay on the
    // pixel rows as before.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

void applyLookAndFeel(QApplication& app) {
    QApplication::setStyle(QStringLiteral("Fusion"));
    app.setFont(windowFont());
}

QColor toQColor(form::TColor color) {
    switch (color) {
    case form::clDefault:
        return {};
    case form::clGradientInactiveCaption: // active loop groups: the window's own background
        return QApplication::palette().color(QPalette::Window);
    case form::clScrollBar: // inactive loop groups
        return {200, 200, 200};
    default:
        return {static_cast<int>((color >> 16) & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>(color & 0xFF)};
    }
}

} // namespace pellam::gui
