#pragma once
// Key filters of the numeric edits: each filtered edit lets through backspace, blank, the
// point and the digits, and the signed ones the minus sign too. Every other key, control
// keys such as Enter included, is discarded. Enc_PolesEdit is deliberately unfiltered.

#include <span>

namespace pellam::drive {

enum class KeySet { Signed, Unsigned };

// A filtered edit, named as the window names it.
struct FilteredEdit {
    const char* edit;
    KeySet set;
};

// Every filtered edit of the window.
std::span<const FilteredEdit> filteredEdits();

// The key as an edit of that set takes it, or '\0' when the key is discarded.
char filterKey(KeySet set, char key);

} // namespace pellam::drive
