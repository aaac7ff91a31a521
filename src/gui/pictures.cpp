/*
 * Draws named vector pictures with QPainter at whatever rectangle size is given. A static table
 * maps each name to a drawing function built from a few shared helpers (lamp, port, pin, arrowIn,
 * block). drawPicture looks the name up and runs it with antialiasing between save and restore, so
 * the caller's painter state is left as it was. pinGlyph renders one of the pin pictures into a
 * 16x16 transparent pixmap.
 */
#include "gui/pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <functional>
#include <map>

namespace pellam::gui {

namespace {

using Draw = std::function<void(QPainter&, const QRectF&)>;

// These are the shared colours: the dark outline of the indicators and arrows, and the fill and
// edge of the diagram blocks.
const QColor kOutline(60, 60, 60);
const QColor kBlockFill(214, 228, 245);
const QColor kBlockEdge(40, 80, 140);

// A round lamp: grey when off, the given colour when lit.
void lamp(QPainter& p, const QRectF& r, const QColor& lit, bool on) {
    // The lamp is a circle 2 px smaller than the shorter side and centred, so a 16x12 rect gives a
    // 10 px circle. The gradient is centred up and to the left of the circle, which puts the light
    // side at the top left.
    const qreal d = std::min(r.width(), r.height()) - 2;
    const QRectF c(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
    QRadialGradient g(c.center() - QPointF(d / 5, d / 5), d * 0.7);
    const QColor base = on ? lit : QColor(150, 150, 150);
    g.setColorAt(0, base.lighter(170));
    g.setColorAt(1, base.darker(120));
    p.setPen(QPen(kOutline, 1));
    p.setBrush(g);
    p.drawEllipse(c);
}

// A nine-pin serial connector; lit when the port is open.
void port(QPainter& p, const QRectF& r, bool on) {
    // Coordinates are fractions of the rect's width and height, so the connector scales with it;
    // the shell is a trapezoid that narrows downwards.
    const qreal w = r.width();
    const qreal h = r.height();
    QPainterPath shell;
    shell.moveTo(r.left() + 0.08 * w, r.top() + 0.28 * h);
    shell.lineTo(r.right() - 0.08 * w, r.top() + 0.28 * h);
    shell.lineTo(r.right() - 0.2 * w, r.top() + 0.72 * h);
    shell.lineTo(r.left() + 0.2 * w, r.top() + 0.72 * h);
    shell.closeSubpath();
    p.setPen(QPen(kOutline, 1.2));
    p.setBrush(on ? QColor(90, 180, 90) : QColor(170, 170, 170));
    p.drawPath(shell);
    p.setBrush(on ? QColor(240, 255, 240) : QColor(90, 90, 90));
    p.setPen(Qt::NoPen);
    const qreal pin = 0.07 * w;
    // Five pins on the upper row and four on the lower, offset by half a pitch (0.065 of the
    // width), make the nine.
    for (int i = 0; i < 5; ++i) {
        p.drawEllipse(QPointF(r.left() + (0.24 + 0.13 * i) * w, r.top() + 0.42 * h), pin / 2,
                      pin / 2);
    }
    for (int i = 0; i < 4; ++i) {
        p.drawEllipse(QPointF(r.left() + (0.305 + 0.13 * i) * w, r.top() + 0.58 * h), pin / 2,
                      pin / 2);
    }
}

// A push pin: tilted when the window floats normally, upright when it is pinned on top.
void pin(QPainter& p, const QRectF& r, bool pinned) {
    p.save();
    p.translate(r.center());
    // The pin is drawn on a 16x16 grid centred at the origin and scaled to the rect, so the
    // rotation turns it about the rect's centre; restore undoes the transform.
    p.scale(r.width() / 16.0, r.height() / 16.0);
    if (!pinned) {
        p.rotate(45);
    }
    p.setPen(QPen(kOutline, 1));
    p.drawLine(QPointF(0, 2), QPointF(0, 7.5));
    p.setBrush(pinned ? QColor(200, 40, 40) : QColor(120, 120, 200));
    p.drawRect(QRectF(-2.5, -6, 5, 6));
    p.drawRect(QRectF(-4.5, 0, 9, 2));
    p.restore();
}

// An arrow from the left edge into the block that follows it.
void arrowIn(QPainter& p, const QRectF& r, qreal to) {
    const qreal y = r.center().y();
    p.setPen(QPen(kOutline, 1.5));
    // The line ends inside the filled head, whose tip lies at `to`.
    p.drawLine(QPointF(r.left(), y), QPointF(to - 1, y));
    QPainterPath head;
    head.moveTo(to, y);
    head.lineTo(to - 6, y - 4);
    head.lineTo(to - 6, y + 4);
    head.closeSubpath();
    p.fillPath(head, kOutline);
}

// One block of the control loop diagram with its short name.
void block(QPainter& p, const QRectF& r, const QString& text) {
    // The box takes the right 65% of the rect less 2 px and sits 3 px in from top and bottom; the
    // left 35% carries the incoming arrow. For example, a 100x30 rect gives a box from x 35 to 98
    // and y 3 to 27.
    const QRectF box(r.left() + 0.35 * r.width(), r.top() + 3, 0.65 * r.width() - 2,
                     r.height() - 6);
    arrowIn(p, r, box.left());
    p.setPen(QPen(kBlockEdge, 1.5));
    p.setBrush(kBlockFill);
    p.drawRoundedRect(box, 4, 4);
    p.setPen(kBlockEdge);
    p.drawText(box, Qt::AlignCenter, text);
}

// The set-point source: a step signal.
void source(QPainter& p, const QRectF& r) {
    // The source box fills the left 60% of the rect, 2 px in from the left and 4 px in from top
    // and bottom. Its arrow runs from the box's right edge to 1 px before the rect's right edge.
    const QRectF box(r.left() + 2, r.top() + 4, r.width() * 0.6, r.height() - 8);
    p.setPen(QPen(kBlockEdge, 1.5));
    p.setBrush(kBlockFill);
    p.drawRoundedRect(box, 4, 4);
    QPainterPath step;
    step.moveTo(box.left() + 5, box.bottom() - 6);
    step.lineTo(box.center().x(), box.bottom() - 6);
    step.lineTo(box.center().x(), box.top() + 6);
    step.lineTo(box.right() - 5, box.top() + 6);
    p.setBrush(Qt::NoBrush);
    p.drawPath(step);
    arrowIn(p, QRectF(box.right(), r.top(), r.right() - box.right(), r.height()), r.right() - 1);
}

// The motor: a circle with an M and its shaft.
void motor(QPainter& p, const QRectF& r) {
    // The circle's diameter is the rect's height less 6, and it starts at 35% of the width; the
    // shaft then runs from its right side to the rect's right edge.
    const qreal d = r.height() - 6;
    const QRectF c(r.left() + 0.35 * r.width(), r.top() + 3, d, d);
    arrowIn(p, r, c.left());
    p.setPen(QPen(kBlockEdge, 1.5));
    p.setBrush(kBlockFill);
    p.drawEllipse(c);
    p.drawText(c, Qt::AlignCenter, QStringLiteral("M"));
    p.drawLine(QPointF(c.right(), c.center().y()), QPointF(r.right() - 1, c.center().y()));
}

// The About picture: the product name over a servo motor on a blue field.
void about(QPainter& p, const QRectF& r) {
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(20, 60, 130));
    sky.setColorAt(1, QColor(90, 150, 210));
    p.fillRect(r, sky);
    const QRectF body(r.left() + 0.18 * r.width(), r.top() + 0.45 * r.height(), 0.5 * r.width(),
                      0.38 * r.height());
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0, QColor(230, 230, 235));
    metal.setColorAt(0.5, QColor(150, 155, 165));
    metal.setColorAt(1, QColor(90, 95, 105));
    p.setPen(QPen(QColor(40, 40, 50), 1));
    p.setBrush(metal);
    p.drawRoundedRect(body, 4, 4);
    const QRectF flange(body.right(), body.top() - 4, 0.08 * r.width(), body.height() + 8);
    p.drawRect(flange);
    p.drawRect(QRectF(flange.right(), body.center().y() - 3, 0.12 * r.width(), 6));
    for (int i = 1; i < 6; ++i) {
        const qreal x = body.left() + i * body.width() / 6;
        p.drawLine(QPointF(x, body.top() + 3), QPointF(x, body.bottom() - 3));
    }
    // The title font is the painter's current font enlarged 1.8 times and made bold; drawPicture's
    // restore puts the old font back.
    QFont big = p.font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    p.setFont(big);
    p.setPen(Qt::white);
    p.drawText(QRectF(r.left(), r.top() + 6, r.width(), 0.36 * r.height()), Qt::AlignCenter,
               QStringLiteral("Pellam Servo"));
}

// The table is built once, on the first call, as a function-local static, and lookup is by exact
// name. The off link and off alarm entries draw the same grey lamp.
const std::map<std::string, Draw>& pictures() {
    static const std::map<std::string, Draw> table = {
        {"port-off", [](QPainter& p, const QRectF& r) { port(p, r, false); }},
        {"port-on", [](QPainter& p, const QRectF& r) { port(p, r, true); }},
        {"link-off", [](QPainter& p, const QRectF& r) { lamp(p, r, {}, false); }},
        {"link-on", [](QPainter& p, const QRectF& r) { lamp(p, r, QColor(40, 200, 40), true); }},
        {"alarm-off", [](QPainter& p, const QRectF& r) { lamp(p, r, {}, false); }},
        {"alarm-on", [](QPainter& p, const QRectF& r) { lamp(p, r, QColor(230, 30, 30), true); }},
        {"pin-0", [](QPainter& p, const QRectF& r) { pin(p, r, false); }},
        {"pin-1", [](QPainter& p, const QRectF& r) { pin(p, r, true); }},
        // The control loop diagram: set-point, position loop, speed loop, current loop,
        // power stage, motor. Modes without a position or speed loop hide those blocks.
        {"mode-1", source},
        {"mode-2", [](QPainter& p, const QRectF& r) { block(p, r, QStringLiteral("P")); }},
        {"mode-6", [](QPainter& p, const QRectF& r) { block(p, r, QStringLiteral("V")); }},
        {"mode-3", [](QPainter& p, const QRectF& r) { block(p, r, QStringLiteral("I")); }},
        {"mode-4", [](QPainter& p, const QRectF& r) { block(p, r, QStringLiteral("PWM")); }},
        {"mode-5", motor},
        {"about", about},
    };
    return table;
}

} // namespace

bool drawPicture(QPainter& painter, const QRectF& rect, const std::string& name) {
    const auto found = pictures().find(name);
    // An unknown name returns false without touching the painter.
    if (found == pictures().end()) {
        return false;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    found->second(painter, rect);
    painter.restore();
    return true;
}

QIcon pinGlyph(int index) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // Any index other than 1 gives the unpinned glyph.
    drawPicture(painter, QRectF(0, 0, 16, 16), index == 1 ? "pin-1" : "pin-0");
    return QIcon(pixmap);
}

} // namespace pellam::gui
