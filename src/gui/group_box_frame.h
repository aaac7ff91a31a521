#pragma once
// Fusion's group box frame: its picture (a rounded translucent border around a faint inside)
// stretched over the box with equal margins. Stretched by Qt as a whole, every pixel inside
// every box goes through a scaled blend, the largest single cost of the window's first paint.
// The picture's inside is one colour, so the same pixels come from its corners and edges
// stretched as Qt stretches them and the inside as one fill (the fill blends exactly as the
// stretched picture does; the tests compare every pixel). A picture not made that way is
// stretched whole, as Fusion does.

#include <QColor>
#include <QImage>
#include <QPixmap>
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
    void drawPieces(QPainter& painter, const QRect& frame, const QRect& band) const;

    QPixmap picture_;
    int margin_ = 0;
    // The fill that gives the picture's inside, when it is one colour and its edges are one
    // colour along their length (stretched, they only repeat pixels).
    std::optional<QColor> inside_;
};

} // namespace pellam::gui
