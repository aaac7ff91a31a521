/*
 * Cleans a requested row list to existing, ascending, distinct indices, stores it as Selected,
 * then runs OnSelect.
 */
#include "form/grid.h"

#include <algorithm>

namespace pellam::form {

Grid::Grid(Form* owner, std::string name) : Control(owner, ControlKind::Grid, std::move(name)) {}

void Grid::select(std::vector<int> rows) {
    const int count = static_cast<int>(Rows.size());
    std::erase_if(rows, [count](int row) { return row < 0 || row >= count; });
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // With MultiSelect off, {5, 2, 9} on a six-row grid keeps only 2.
    if (!MultiSelect && rows.size() > 1) {
        rows.erase(rows.begin() + 1, rows.end()); // the first row only
    }
    Selected = std::move(rows);
    if (OnSelect) {
        OnSelect();
    }
}

} // namespace pellam::form
