#pragma once
// Line edit frames drawn once per look and size. Fusion strokes each line edit's rounded
// outline with antialiasing, about a tenth of a millisecond per edit in the window's first
// paint, though most of the window's edits share their size and colours. Here the frame is
// drawn once onto a transparent picture, and that picture is blended wherever an edit of the
// same look and size is, as Fusion does with its buttons. The pixels are those of a direct
// draw but for the outline's softened corner pixels, which round at most one level apart.
//
// The picture stands in only where it is that close to a direct draw: an unfocused frame (a
// focused one is drawn twice over itself), drawn at one device pixel per pixel, unrotated
// and unscaled, in the ordinary blend at full opacity, with plain colours. Anything else is
// drawn directly.
//
// User-interface thread only.

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QStyle>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QStyleOption;

namespace pellam::gui {

class FramePictures {
public:
    using Draw = std::function<void(const QStyleOption&, QPainter&)>;

    // The pictures kept at most; beyond that the oldest goes (a window has a handful of looks).
    static constexpr std::size_t kLimit = 32;

    // Draws the frame `option` describes, as `draw` draws it onto `painter`: from a picture
    // when one can stand in, made by `draw` on first use.
    void draw(const QStyleOption& option, QPainter& painter, const Draw& draw);

    std::size_t size() const { return pictures_.size(); }

private:
    struct Look {
        QSize size;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        std::array<QRgb, QPalette::NColorRoles> colours{};
        bool operator==(const Look& other) const = default;
    };
    struct Picture {
        Look look;
        QPixmap pixmap;
    };

    static bool canStandIn(const QStyleOption& option, const QPainter& painter);
    static std::optional<Look> lookOf(const QStyleOption& option);
    const QPixmap& pictureFor(const Look& look, const QStyleOption& option, const Draw& draw);

    std::vector<Picture> pictures_;
};

} // namespace pellam::gui
