#pragma once
// The window's style: Fusion, with four things it does at start done more cheaply and with
// the same pixels (group box edges within one level).
//
// - Tall translucent frames in bands. Qt's raster engine hands a translucent fill of 96 rows
//   or more to its global thread pool in slices and waits for them. Fusion draws the group box
//   frame (a stretched translucent picture) and the tab page frame (translucent lines) that
//   way, so the window's first paint started two threads and waited on them some 150 times.
//   Drawn in bands of fewer rows under a clip, the same pixels come out (the clip only
//   chooses which rows each pass writes) and the paint stays on its own thread.
// - The group box frame drawn in pieces (`GroupBoxFrame`): Fusion stretches its picture over
//   the whole box, a scaled blend for every pixel inside it.
// - The group box frame's picture read as the PNG it is. Fusion loads it by file name, and
//   Qt then asks every image-format plugin whether it can read it, loading all of them
//   (SVG, GIF, ICO, JPEG) though the program reads no such file.
// - The menu bar's overflow button icon made when first drawn. The menu bar asks for it when
//   it is made, which loads the same plugins and the icon theme; the button shows only when
//   the window is too narrow for its menus.

#include <QProxyStyle>

#include "gui/group_box_frame.h"

namespace pellam::gui {

class WindowStyle : public QProxyStyle {
public:
    // The rows one pass draws: under the raster engine's threshold for threaded fills.
    static constexpr int kBandRows = 64;

    // Takes ownership of `base` (Fusion).
    explicit WindowStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    void drawInBands(PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                     const QWidget* widget) const;
    void drawGroupBoxFrame(const QStyleOption& option, QPainter& painter,
                           const QWidget* widget) const;

    GroupBoxFrame groupBoxFrame_;
};

} // namespace pellam::gui
