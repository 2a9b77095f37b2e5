#pragma once
// What the slope KeyIn dialogs do alike: point numbers offered in combos, a field given the focus with
// its text selected, and an edit marking the problem changed.
#include <cstdint>
#include <string>

#include "slope/files/slope_problem.h"

namespace vh {
class Window;
}

namespace vh::slope {

// Controls the KeyIn dialogs' lists share.
constexpr int kRowList = 240;
constexpr int kCopyButton = 241;
constexpr int kDeleteButton = 242;
constexpr int kDeleteAllButton = 243;
constexpr int kInsertButton = 244;
constexpr int kNumberField = 273;
constexpr int kMagnitudeField = 360;
constexpr int kPressureField = 417;
constexpr int kRuField = 1291;
constexpr int kColumnHeads = 1001;

// Message ids the KeyIn dialogs share.
constexpr int kMsgNotReal = 1051;
constexpr int kMsgNotRealZeroOrAbove = 1053;
constexpr int kMsgNotIntegerAboveZero = 1055;
constexpr int kMsgNotIntegerZeroOrAbove = 1056;
constexpr int kMsgCannotAccessMemory = 1085;
constexpr int kMsgCannotFindPoint = 1086;
constexpr int kMsgNotEnoughMemory = 1869;

// The combo lists every used point ("%5d", in slot order) and then 0; the entry of `selected` is chosen,
// none when that number is no longer a point.
void FillPointCombo(vh::Window* dialog, int comboId, const SlopeProblem& problem, std::int32_t selected);
// The number of the chosen entry; 0 when none is chosen.
std::int32_t ChosenPoint(vh::Window* dialog, int comboId);

void FocusFieldText(vh::Window* dialog, int id);
// The value of the field as the dialog's validator accepted it, as the tables keep it.
float FieldFloat(vh::Window* dialog, int id);

void MarkSlopeProblemModified(SlopeProblem& problem);

}  // namespace vh::slope
