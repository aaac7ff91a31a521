/*
 * A proxy style that draws group-box and tab-widget frames in horizontal strips of kBandRows rows,
 * repainting the whole frame once per strip under a clip limited to that strip. Other elements,
 * frames no taller than one strip, a null option or a transformed painter go straight to the base
 * style.
 */
#include "gui/banded_frame_style.h"

#include <QPainter>
#include <QStyleOption>

namespace pellam::gui {
namespace {

bool isTallTranslucentFrame(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_FrameGroupBox || element == QStyle::PE_FrameTabWidget;
}

} // namespace

BandedFrameStyle::BandedFrameStyle(QStyle* base) : QProxyStyle(base) {}

void BandedFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (!isTallTranslucentFrame(element) || option == nullptr ||
        option->rect.height() <= kBandRows || !painter->transform().isIdentity()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect& whole = option->rect;
    for (int top = whole.top(); top <= whole.bottom(); top += kBandRows) {
        // save and restore drop each strip's clip before the next strip is drawn.
        painter->save();
        painter->setClipRect(QRect(whole.left(), top, whole.width(), kBandRows), Qt::IntersectClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
}

} // namespace pellam::gui
