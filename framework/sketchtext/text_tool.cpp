/*
 * Places new labels from the shared current settings or from a given object. The label is built
 * completely before it enters the table, so a failure while copying leaves table and document
 * untouched.
 */
#include "framework/sketchtext/text_tool.h"

#include <new>

#include "framework/document/drawing_document.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/sketchtext/text_drawing.h"
#include "framework/sketchtext/text_label.h"

using namespace vh::framework;

namespace vh::framework {

int LabelObject::PlaceAt(double x, double y, vh::Rect* rect) {
    return AddTextLabel(x, y, rect, nullptr);
}

int AddTextLabel(double x, double y, vh::Rect* rect, LabelObject* object) {
    // Returns success without writing rect, so the caller cannot rely on it being filled.
    if (g_currentText.text.empty() && !object) return 1;
    if (g_gridSnap) SnapToGrid(&x, &y, 0);
    TextLabel label;
    try {
        if (object) {
            label.kind = object->GetKind();
            // The label owns a clone, so the caller keeps its object.
            label.labelObject = OwnedLabelObject(object->Clone());
        } else {
            label.text = g_currentText.text;
        }
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    label.x = static_cast<float>(x);
    label.y = static_cast<float>(y);
    label.size = g_currentText.size;
    label.font = g_currentText.font;
    const int number = g_textLabels.AddInFirstFreeSlot(std::move(label));
    if (number == 0) return 0;
    // The box is looked up by number, so the label must already be in the table.
    if (rect) *rect = GetTextLabelDeviceRect(number);
    ActiveDocument().modified = 1;
    return 1;
}

}  // namespace vh::framework
