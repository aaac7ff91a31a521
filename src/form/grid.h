#pragma once
// A read-only table of text cells with a heading row: the tuning page's history of
// measurements and its table of step figures. The person selects rows (one, or two to
// compare); a column may show each row's small picture of two traces in place of text.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "form/controls.h"

namespace pellam::form {

// Two traces drawn small in a cell, each on the same scale: the first dark, the second
// light behind it. Empty: nothing drawn.
struct GridPicture {
    std::vector<double> Front;
    std::vector<double> Behind;
    bool operator==(const GridPicture&) const = default;
};

struct GridColumn {
    std::string Caption;
    int Width = 60; // pixels
    bool operator==(const GridColumn&) const = default;
};

class Grid : public Control {
public:
    Grid(Form* owner, std::string name);
    std::vector<GridColumn> Columns;
    std::vector<std::vector<std::string>> Rows; // one text per column
    // The column that shows Pictures[row] (its text is its accessible description); -1: none.
    int PictureColumn = -1;
    std::vector<GridPicture> Pictures;
    // Whether the person may select several rows (with Ctrl or Shift); otherwise one.
    bool MultiSelect = false;
    // The rows selected, ascending.
    std::vector<int> Selected;
    std::function<void()> OnSelect; // after the person changed the selection

    // What the person's selection does: keeps the rows that exist (one when MultiSelect is
    // off), ascending, and runs OnSelect.
    void select(std::vector<int> rows);
};

} // namespace pellam::form
