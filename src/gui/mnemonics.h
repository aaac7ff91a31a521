#pragma once
// Alt+letter access for labelled edits and menus. Captions carry no markers of their own,
// so the view picks one letter per caption: the first ASCII letter not yet taken by an
// earlier caption of the same window (Chinese captions without a letter get none).

#include <QString>
#include <string>
#include <vector>

namespace pellam::gui {

// For each caption, the index of its chosen letter in the QString form of the caption, or
// -1 for none.
std::vector<int> assignMnemonics(const std::vector<std::string>& captions);

// The text Qt shows for a caption: "&" doubled, and "&" put before the chosen letter.
QString withMnemonic(const QString& caption, int index = -1);

} // namespace pellam::gui
