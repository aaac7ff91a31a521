#include "gui/group_box_frame.h"

#include <QPainter>
#include <qdrawutil.h>

namespace pellam::gui {
namespace {

// A pixel of a 32-bit image, read directly (QImage::pixel converts each one: this runs at
// start, over the whole picture).
QRgb pixelAt(const QImage& image, QPoint at) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(at.y()))[at.x()];
}

// Whether each line of an edge (row of a top or bottom edge, column of a side) is one colour
// along the edge: then stretching the edge only repeats pixels, however it is sampled.
bool isRepeatable(const QImage& image, const QRect& edge, Qt::Orientation along) {
    const bool horizontal = along == Qt::Horizontal;
    const QPoint step = horizontal ? QPoint(1, 0) : QPoint(0, 1);
    for (int i = 0; i < (horizontal ? edge.height() : edge.width()); ++i) {
        const QPoint first = edge.topLeft() + (horizontal ? QPoint(0, i) : QPoint(i, 0));
        for (QPoint at = first; edge.contains(at); at += step) {
            if (pixelAt(image, at) != pixelAt(image, first)) {
                return false;
            }
        }
    }
    return true;
}

// The colour a fill must have to write what the inside's pixels write: none unless every
// pixel of the inside is the same and a fill can give it exactly.
std::optional<QColor> insideColour(const QImage& image, const QRect& inside) {
    if (!isRepeatable(image, inside, Qt::Horizontal) ||
        !isRepeatable(image, inside, Qt::Vertical)) {
        return std::nullopt;
    }
    const QRgb pixel = pixelAt(image, inside.topLeft());
    const QColor colour = QColor::fromRgba(qUnpremultiply(pixel));
    if (qPremultiply(colour.rgba()) != pixel) {
        return std::nullopt;
    }
    return colour;
}

} // namespace

GroupBoxFrame::GroupBoxFrame(const QImage& picture, int margin)
    : picture_(QPixmap::fromImage(picture)),
      image_(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)), margin_(margin) {
    const QImage& image = image_;
    const int m = margin;
    const int w = image.width();
    const int h = image.height();
    if (w <= 2 * m || h <= 2 * m) {
        return;
    }
    const bool edgesRepeat = isRepeatable(image, {m, 0, w - 2 * m, m}, Qt::Horizontal) &&
                             isRepeatable(image, {m, h - m, w - 2 * m, m}, Qt::Horizontal) &&
                             isRepeatable(image, {0, m, m, h - 2 * m}, Qt::Vertical) &&
                             isRepeatable(image, {w - m, m, m, h - 2 * m}, Qt::Vertical);
    if (edgesRepeat) {
        inside_ = insideColour(image, {m, m, w - 2 * m, h - 2 * m});
    }
}

void GroupBoxFrame::draw(QPainter& painter, const QRect& frame) const {
    const int m = margin_;
    if (!inside_ || frame.width() <= 2 * m || frame.height() <= 2 * m) {
        qDrawBorderPixmap(&painter, frame, QMargins(m, m, m, m), picture_);
        return;
    }
    // Drawn in bands under a clip, most pieces lie outside the band and are left out.
    const QRect band = painter.hasClipping() ? painter.clipBoundingRect().toAlignedRect() : frame;
    drawPieces(painter, frame, band & frame);
}

// The picture's pieces: its corners, and its edges (top, bottom, left, right) with the
// direction they run along, in the picture and over `frame`.
std::array<GroupBoxFrame::Piece, GroupBoxFrame::kPieces>
GroupBoxFrame::piecesOver(const QRect& frame) const {
    const int m = margin_;
    const int pw = picture_.width();
    const int ph = picture_.height();
    const int x = frame.x();
    const int y = frame.y();
    const int w = frame.width();
    const int h = frame.height();
    return {{
        {{x, y, m, m}, {0, 0, m, m}, std::nullopt},
        {{x + w - m, y, m, m}, {pw - m, 0, m, m}, std::nullopt},
        {{x, y + h - m, m, m}, {0, ph - m, m, m}, std::nullopt},
        {{x + w - m, y + h - m, m, m}, {pw - m, ph - m, m, m}, std::nullopt},
        {{x + m, y, w - 2 * m, m}, {m, 0, pw - 2 * m, m}, Qt::Horizontal},
        {{x + m, y + h - m, w - 2 * m, m}, {m, ph - m, pw - 2 * m, m}, Qt::Horizontal},
        {{x, y + m, m, h - 2 * m}, {0, m, m, ph - 2 * m}, Qt::Vertical},
        {{x + w - m, y + m, m, h - 2 * m}, {pw - m, m, m, ph - 2 * m}, Qt::Vertical},
    }};
}

// The corners as they are, the edges from strips of their lines repeated, and the inside as
// one fill; each only where it meets the band.
void GroupBoxFrame::drawPieces(QPainter& painter, const QRect& frame, const QRect& band) const {
    const auto pieces = piecesOver(frame);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        const QRect visible = piece.target & band;
        if (visible.isEmpty()) {
            continue;
        }
        if (!piece.along) {
            painter.drawPixmap(piece.target, picture_, piece.source);
            continue;
        }
        const int length =
            *piece.along == Qt::Horizontal ? piece.target.width() : piece.target.height();
        painter.drawPixmap(visible.topLeft(), strip(i, piece, length),
                           QRect(visible.topLeft() - piece.target.topLeft(), visible.size()));
    }
    const int m = margin_;
    const QRect inside = frame.adjusted(m, m, -m, -m) & band;
    if (!inside.isEmpty()) {
        painter.fillRect(inside, *inside_);
    }
}

// The edge's lines repeated at least `length` pixels along it, made again longer when a
// longer edge comes (in steps, so a window's boxes make it a few times at most).
const QPixmap& GroupBoxFrame::strip(std::size_t index, const Piece& edge, int length) const {
    QPixmap& kept = strips_[index - kCorners];
    const bool horizontal = *edge.along == Qt::Horizontal;
    if ((horizontal ? kept.width() : kept.height()) >= length) {
        return kept;
    }
    const int made = (length + kStripStep - 1) / kStripStep * kStripStep;
    const QSize size = horizontal ? QSize(made, margin_) : QSize(margin_, made);
    QImage lines(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(lines.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            line[x] =
                pixelAt(image_, edge.source.topLeft() + (horizontal ? QPoint(0, y) : QPoint(x, 0)));
        }
    }
    kept = QPixmap::fromImage(lines);
    return kept;
}

} // namespace pellam::gui
