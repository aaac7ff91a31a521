/*
 * Wraps a factory in a QIcon whose engine calls the factory only when the icon is first painted,
 * measured or asked for a pixmap or its sizes. lazyIcon puts the factory into a shared
 * LazyIconSource, and every engine clone Qt makes holds that same source, so the factory runs at
 * most once across all copies and each engine call is forwarded to the icon it produced.
 */
#include "gui/lazy_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <memory>
#include <optional>

namespace pellam::gui {
namespace {

// The icon and how to make it, shared by the engine's clones.
struct LazyIconSource {
    std::function<QIcon()> make;
    std::optional<QIcon> icon;

    // Runs make on the first call and keeps the result; later calls return the stored icon, so
    // make is not called again even when it returned a null icon.
    const QIcon& get() {
        if (!icon) {
            icon = make();
        }
        return *icon;
    }
};

class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::shared_ptr<LazyIconSource> source) : source_(std::move(source)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        source_->get().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_->get().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return source_->get().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return source_->get().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return source_->get().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new LazyIconEngine(source_); }
    QString key() const override { return QStringLiteral("pellam-lazy"); }

private:
    std::shared_ptr<LazyIconSource> source_;
};

} // namespace

QIcon lazyIcon(std::function<QIcon()> make) {
    auto source = std::make_shared<LazyIconSource>();
    source->make = std::move(make);
    return QIcon(new LazyIconEngine(std::move(source)));
}

} // namespace pellam::gui
