#pragma once
// KeyIn Elements: the element table edited as a list of numbered rows on a working copy that only OK
// writes back, after which the edge list, the node boundary kinds and the pole follow the new elements.
#include <functional>
#include <vector>

#include "definecore/problem/records.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kKeyInElementsDialog = 3062;

// A whole number of the product's own that the dialog keys in for each element beside the shared values
// (the stress product's fill/excavation step): its field, how an element holds it, and the message that
// refuses a value (0 when taken). Its column stands after the thickness.
struct KeyInElementValue {
    int field = 0;  // 0: the product keys in nothing of its own
    std::function<int(const ElementRecord&)> get;
    std::function<void(ElementRecord&, int)> set;
    std::function<int(int)> refusal;
};
void SetKeyInElementValue(KeyInElementValue value);

// The left edges of the list's columns in pixels for the horizontal dialog base unit: the number, nodes
// 1 to 8 and the material, then integration order, thickness, the product's value when it has one, and
// the two infinity directions.
std::vector<int> ElementListColumns(int dialogBaseUnit, bool withProductValue = false);

// Paints the row of element `number` from the working copy (record n in slot n - 1), its cells at the
// pixel columns.
void PaintElementRow(const vh::DrawItemInfo& item, int number, const std::vector<ElementRecord>& workingCopy,
                     const std::vector<int>& columns);

vh::LRESULT KeyInElementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// The command: the dialog, then on OK the elements switched on (the flag given).
void RunKeyInElements(int elementsFlag);

}  // namespace vh::definecore
