// The history's reference row and compared rows, set from the page.

#include "ui/tuning/workbench.h"

#include "ui/frm_main.h"

namespace pellam::ui {

std::vector<tuning::FigureDifference> TuningWorkbench::comparison() const {
    // The pair is checked again against History's current size, so a pair that no longer fits
    // gives an empty comparison instead of an out-of-range read.
    if (!ComparedRows || ComparedRows->first >= History.size() ||
        ComparedRows->second >= History.size()) {
        return {};
    }
    const auto& a = History[ComparedRows->first].figures;
    const auto& b = History[ComparedRows->second].figures;
    if (!a || !b) {
        return {};
    }
    return tuning::compareFigures(*a, *b);
}

// A row past the end is ignored and the view is not told; a valid row replaces any earlier
// reference and bumps Revision.
void TFrmMain::TuningSetReference(std::size_t row) {
    if (row < Tuning.History.size()) {
        Tuning.ReferenceRow = row;
        Tuning.changed();
    }
}

// The view is told even when no reference was set.
void TFrmMain::TuningClearReference() {
    Tuning.ReferenceRow.reset();
    Tuning.changed();
}

// Both rows must exist and may be the same row; the pair keeps its order, which sets the sign of
// comparison().
void TFrmMain::TuningCompare(std::size_t rowA, std::size_t rowB) {
    if (rowA < Tuning.History.size() && rowB < Tuning.History.size()) {
        Tuning.ComparedRows = std::pair{rowA, rowB};
        Tuning.changed();
    }
}

void TFrmMain::TuningClearCompare() {
    Tuning.ComparedRows.reset();
    Tuning.changed();
}

} // namespace pellam::ui
