#pragma once
// The window's style: Fusion, with its tall translucent frames drawn in bands. Qt's raster
// engine hands a translucent fill of 96 rows or more to its global thread pool in slices and
// waits for them. Fusion draws the group box frame (a stretched translucent picture) and the
// tab page frame (translucent lines) that way, so the window's first paint started two
// threads and waited on them some 150 times. Drawn in bands of fewer rows under a clip, the
// same pixels come out (the clip only chooses which rows each pass writes) and the paint
// stays on its own thread.

#include <QProxyStyle>

namespace pellam::gui {

class WindowStyle : public QProxyStyle {
public:
    // The rows one pass draws: under the raster engine's threshold for threaded fills.
    static constexpr int kBandRows = 64;

    // Takes ownership of `base` (Fusion).
    explicit WindowStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    void drawInBands(PrimitiveElement element, const QStyleOption& option, QPainter& painter,
                     const QWidget* widget) const;
};

} // namespace pellam::gui
