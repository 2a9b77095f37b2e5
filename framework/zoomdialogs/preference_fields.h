#pragma once
// The parts every Preferences dialog shares: the label-size combo boxes with their list of point sizes,
// and the drawing font chosen on a working copy and shown as its face and style.
#include <string>

#include "platform/gdi/gdi_types.h"

namespace vh {
class Window;
}

namespace vh::framework {

// Lists the 23 offered sizes (1 to 12, 14 to 28 in steps of 2, 36, 48, 72) as "%d", shows the current
// size as "%.1f" and selects the listed size that equals it exactly.
void FillLabelSizeCombo(vh::Window* dialog, int controlId, float current);

// After a choice from the list: the field shows the chosen entry.
void ShowChosenLabelSize(vh::Window* dialog, int controlId);

// The field's size rounded to the nearest tenth of a point.
float ReadLabelSize(vh::Window* dialog, int controlId);

// The face, a blank and the style name ("Arial Regular").
std::string FontDescription(const vh::LogFont& font);

// Opens the font dialog (face and style only, the size stays the copy's) on the working copy. True when
// the user chose a font, which the copy then holds.
bool ChooseDrawingFont(vh::Window* dialog, vh::LogFont& working);

}  // namespace vh::framework
