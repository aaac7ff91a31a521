#include "gui/frame_pictures.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>

namespace pellam::gui {

void FramePictures::draw(const QStyleOption& option, QPainter& painter, const Draw& draw) {
    const std::optional<Look> look =
        canStandIn(option, painter) ? lookOf(option) : std::optional<Look>();
    if (!look) {
        draw(option, painter);
        return;
    }
    painter.drawPixmap(option.rect.topLeft(), pictureFor(*look, option, draw));
}

bool FramePictures::canStandIn(const QStyleOption& option, const QPainter& painter) {
    const QPaintDevice* device = painter.device();
    const QTransform toDevice = painter.deviceTransform(); // with a redirected widget's own
    return !(option.state & QStyle::State_HasFocus) && !option.rect.isEmpty() &&
           device != nullptr && device->devicePixelRatio() == 1.0 &&
           toDevice.type() <= QTransform::TxTranslate && toDevice.dx() == qRound(toDevice.dx()) &&
           toDevice.dy() == qRound(toDevice.dy()) &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver &&
           painter.opacity() == 1.0;
}

// What the frame's pixels can depend on: its size, state, direction and the colours of the
// palette's current group. None when one of those colours is painted with a pattern or a
// picture, which a colour does not describe.
std::optional<FramePictures::Look> FramePictures::lookOf(const QStyleOption& option) {
    Look look;
    look.size = option.rect.size();
    look.state = option.state;
    look.direction = option.direction;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        const QBrush& brush = option.palette.brush(colourRole);
        if (colourRole != QPalette::NoRole && brush.style() != Qt::SolidPattern) {
            return std::nullopt;
        }
        look.colours[static_cast<std::size_t>(role)] = brush.color().rgba();
    }
    return look;
}

const QPixmap& FramePictures::pictureFor(const Look& look, const QStyleOption& option,
                                         const Draw& draw) {
    for (const Picture& picture : pictures_) {
        if (picture.look == look) {
            return picture.pixmap;
        }
    }
    if (pictures_.size() >= kLimit) {
        pictures_.erase(pictures_.begin());
    }
    QPixmap pixmap(look.size);
    pixmap.fill(Qt::transparent);
    {
        QPainter onPicture(&pixmap);
        onPicture.translate(-option.rect.topLeft()); // whole pixels: the same pixels as in place
        draw(option, onPicture);
    }
    pictures_.push_back({look, pixmap});
    return pictures_.back().pixmap;
}

} // namespace pellam::gui
