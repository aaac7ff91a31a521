#pragma once
// A table of the form model: a read-only QTableWidget whose rows are selected whole. The
// heading row shows the columns' captions; a picture column draws each row's two traces
// small (the front one dark, the one behind it light, both on the row's own scale). The
// person's selection goes to the model; the model's selection is shown when it changes.

#include <QTableWidget>
#include <vector>

#include "form/grid.h"
#include "gui/binder.h"

namespace pellam::gui {

class GridBinder : public WidgetBinder<form::Grid, QTableWidget> {
public:
    GridBinder(form::Grid& model, Dispatcher& d, QObject* guard);

private:
    void refreshOwn() override;
    void refreshColumns();
    void refreshRows();
    void refreshSelection();
    std::vector<int> selectedRows() const;

    std::vector<form::GridColumn> columnsShown_;
    std::vector<std::vector<std::string>> rowsShown_;
    std::vector<form::GridPicture> picturesShown_;
    int pictureColumnShown_ = -1;
    std::vector<int> selectionShown_;
    bool multiSelectShown_ = false;
    bool firstRefresh_ = true;
};

} // namespace pellam::gui
