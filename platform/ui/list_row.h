#pragma once
// Rows of owner-drawn lists in the classic system colours: the highlight for a selected row, the window
// colours for the others.
#include "platform/gdi/gdi_types.h"
#include "platform/ui/control.h"

namespace vh {

constexpr ColorRef kListHighlight = Rgb(0, 0, 128);
constexpr ColorRef kListHighlightText = Rgb(255, 255, 255);
constexpr ColorRef kListWindow = Rgb(255, 255, 255);
constexpr ColorRef kListWindowText = Rgb(0, 0, 0);

// A row's background colour: the highlight when selected.
constexpr ColorRef ListRowBackground(const DrawItemInfo& item) {
    return item.selected ? kListHighlight : kListWindow;
}

// Fills the row's background and gives the colour to write its text in.
ColorRef FillListRow(const DrawItemInfo& item);

// Fills the row and readies its context for the row's text: the row's text colour on a transparent
// background, aligned at the left top. Gives the saved state to restore once the row is written.
int BeginListRowText(const DrawItemInfo& item);

}  // namespace vh
