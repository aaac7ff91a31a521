/*
 * Sends the group box and tab widget frames through drawInBands, and every other primitive
 * straight to the base style.
 */
#include "gui/window_style.h"

#include <QPainter>
#include <QStyleOption>

namespace pellam::gui {
namespace {

bool isTallTranslucentFrame(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_FrameGroupBox || element == QStyle::PE_FrameTabWidget;
}

} // namespace

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    // Only an untransformed painter with an option takes the banded path; otherwise the frame is
    // drawn in one ordinary call.
    if (!isTallTranslucentFrame(element) || option == nullptr ||
        !painter->transform().isIdentity()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    drawInBands(element, *option, *painter, widget);
}

void WindowStyle::drawInBands(PrimitiveElement element, const QStyleOption& option,
                              QPainter& painter, const QWidget* widget) const {
    const auto drawWhole = [&] { QProxyStyle::drawPrimitive(element, &option, &painter, widget); };
    const QRect& whole = option.rect;
    if (whole.height() <= kBandRows) {
        drawWhole();
        return;
    }
    // Each pass draws the whole frame, but the intersected clip limits its writes to kBandRows
    // rows. For example, a 150-row frame at top 0 takes passes at 0, 64 and 128.
    for (int top = whole.top(); top <= whole.bottom(); top += kBandRows) {
        painter.save();
        painter.setClipRect(QRect(whole.left(), top, whole.width(), kBandRows), Qt::IntersectClip);
        drawWhole();
        painter.restore();
    }
}

} // namespace pellam::gui
