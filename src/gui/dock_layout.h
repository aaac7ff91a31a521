#pragma once
// Places the widgets of one container the way the model says: docked controls take a strip
// of the container (top and bottom bars, left and right panels, then one control fills the
// rest), every other control sits at its Bounds relative to the container's top-left
// corner. Docked controls are handled by kind (top, bottom, left, right, client) and within
// a kind in the order they were added; hidden controls take no room.
//
// The layout asks for no minimum size, so the window can shrink to the model's minimum.

#include <QLayout>
#include <vector>

#include "form/controls.h"

namespace pellam::gui {

// Where each docked or fixed control goes inside a container of the given size.
struct DockPlacement {
    const form::Control* control;
    QRect rect;
};
std::vector<DockPlacement> dockPlacements(const std::vector<const form::Control*>& controls,
                                          const QRect& area);

class DockLayout : public QLayout {
public:
    explicit DockLayout(QWidget* container);
    ~DockLayout() override;

    void addControl(QWidget* widget, const form::Control* control);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Entry {
        QLayoutItem* item;
        const form::Control* control;
    };
    std::vector<Entry> entries_;
};

} // namespace pellam::gui
