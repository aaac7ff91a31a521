/*
 * Works out where each control of a container goes and applies it as a Qt layout. dockPlacements
 * peels strips off the remaining rectangle, one kind of dock after another. DockLayout keeps each
 * widget item beside its control and, on every setGeometry, applies the rectangles dockPlacements
 * returns.
 */
#include "gui/dock_layout.h"

#include <QWidget>
#include <algorithm>

namespace pellam::gui {

namespace {

// Bounds stay relative to the container's corner; the caller shifts them.
QRect boundsOf(const form::Control& c) {
    return {c.Bounds.Left, c.Bounds.Top, c.Bounds.Width, c.Bounds.Height};
}

// Takes a strip of the remaining area for one docked control.
QRect takeStrip(QRect& rest, const form::Control& c) {
    // Example: rest covers rows 0 to 99 and a Top control is 30 high, so r is rows 0 to 29 and
    // rest starts at 30. A taller control is clipped and leaves rest empty. Client and None return
    // all of rest unchanged.
    QRect r = rest;
    switch (c.Align) {
    case form::Alignment::Top:
        r.setHeight(std::min(c.Bounds.Height, rest.height()));
        rest.setTop(r.bottom() + 1);
        break;
    case form::Alignment::Bottom:
        // With rest ending at row 99 and a height of 30, r starts at 70 and rest ends at 69.
        r.setTop(rest.bottom() + 1 - std::min(c.Bounds.Height, rest.height()));
        rest.setBottom(r.top() - 1);
        break;
    case form::Alignment::Left:
        r.setWidth(std::min(c.Bounds.Width, rest.width()));
        rest.setLeft(r.right() + 1);
        break;
    case form::Alignment::Right:
        r.setLeft(rest.right() + 1 - std::min(c.Bounds.Width, rest.width()));
        rest.setRight(r.left() - 1);
        break;
    case form::Alignment::Client:
    case form::Alignment::None:
        break;
    }
    return r;
}

} // namespace

std::vector<DockPlacement> dockPlacements(const std::vector<const form::Control*>& controls,
                                          const QRect& area) {
    std::vector<DockPlacement> out;
    QRect rest = area;
    for (form::Alignment kind :
         {form::Alignment::Top, form::Alignment::Bottom, form::Alignment::Left,
          form::Alignment::Right, form::Alignment::Client}) {
        for (const form::Control* c : controls) {
            if (c->Align != kind || !c->Visible) {
                continue;
            }
            // A client takes nothing from rest, so several Client controls all get the same
            // rectangle.
            out.push_back({c, kind == form::Alignment::Client ? rest : takeStrip(rest, *c)});
        }
    }
    // Undocked controls come last and are placed whether visible or not.
    for (const form::Control* c : controls) {
        if (c->Align == form::Alignment::None) {
            out.push_back({c, boundsOf(*c).translated(area.topLeft())});
        }
    }
    return out;
}

DockLayout::DockLayout(QWidget* container) : QLayout(container) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    // Places are relative to the container's corner, group box titles included.
    container->setAttribute(Qt::WA_LayoutOnEntireRect);
}

// The layout owns its items; one handed out by takeAt belongs to the caller.
DockLayout::~DockLayout() {
    for (Entry& e : entries_) {
        delete e.item;
    }
}

void DockLayout::addControl(QWidget* widget, const form::Control* control) {
    addChildWidget(widget);
    entries_.push_back({new QWidgetItem(widget), control});
    invalidate();
}

void DockLayout::addItem(QLayoutItem* item) {
    // An item without a control is never placed nor counted in sizeHint, and adding it does not
    // invalidate.
    entries_.push_back({item, nullptr});
}

int DockLayout::count() const {
    return static_cast<int>(entries_.size());
}

QLayoutItem* DockLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* DockLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    return item;
}

QSize DockLayout::sizeHint() const {
    // Controls at (10,10,50,20) and (0,40,30,10) unite to 60 by 40; the empty start adds nothing.
    QRect all;
    for (const Entry& e : entries_) {
        if (e.control != nullptr) {
            all = all.united(boundsOf(*e.control));
        }
    }
    return all.size();
}

QSize DockLayout::minimumSize() const {
    return {0, 0};
}

void DockLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    std::vector<const form::Control*> controls;
    for (const Entry& e : entries_) {
        if (e.control != nullptr) {
            controls.push_back(e.control);
        }
    }
    const std::vector<DockPlacement> places = dockPlacements(controls, rect);
    // Each placement finds its widget by matching the control pointer.
    for (const DockPlacement& p : places) {
        for (const Entry& e : entries_) {
            if (e.control == p.control) {
                e.item->widget()->setGeometry(p.rect);
            }
        }
    }
}

} // namespace pellam::gui
