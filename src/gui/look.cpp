#include "gui/look.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

#include "gui/window_style.h"

namespace pellam::gui {

QFont windowFont() {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Droid Sans Fallback")});
    font.setPointSize(9);
    return font;
}

void applyLookAndFeel(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(new WindowStyle(fusion));
    }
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
