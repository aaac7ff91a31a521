#pragma once
// Fusion's group box frame: its picture (a rounded translucent border around a faint inside)
// stretched over the box with equal margins. Stretched by Qt as a whole, every pixel inside
// every box goes through a scaled blend, the largest single cost of the window's first paint.
// The picture's inside is one colour and each line of its edges one colour along the edge,
// so the frame comes from its corners as they are, its edges from strips of their lines
// repeated (blended without scaling) and its inside as one fill. The pixels are Fusion's
// but where its scaled blend rounds a faint edge line one level apart (the tests compare
// every pixel). A picture not made that way is stretched whole, as Fusion does.

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <array>
#include <cstddef>
#include <optional>

class QPainter;

namespace pellam::gui {

class GroupBoxFrame {
public:
    GroupBoxFrame(const QImage& picture, int margin);

    bool isNull() const { return picture_.isNull(); }
    // Draws the frame over `frame`; of it, only what lies in the painter's clip.
    void draw(QPainter& painter, const QRect& frame) const;

private:
    static constexpr std::size_t kCorners = 4;
    static constexpr std::size_t kPieces = kCorners + 4;
    static constexpr int kStripStep = 256; // pixels a strip grows by

    struct Piece {
        QRect target;
        QRect source;
        std::optional<Qt::Orientation> along; // an edge's direction; none for a corner
    };

    std::array<Piece, kPieces> piecesOver(const QRect& frame) const;
    void drawPieces(QPainter& painter, const QRect& frame, const QRect& band) const;
    const QPixmap& strip(std::size_t index, const Piece& edge, int length) const;

    QPixmap picture_;
    QImage image_; // the picture, premultiplied, for reading its pixels
    int margin_ = 0;
    // The fill that gives the picture's inside, when it is one colour and its edges are one
    // colour along their length (stretched, they only repeat pixels).
    std::optional<QColor> inside_;
    // The edges' strips (top, bottom, left, right), made on first use; drawing makes them.
    mutable std::array<QPixmap, kPieces - kCorners> strips_;
};

} // namespace pellam::gui
