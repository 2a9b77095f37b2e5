#pragma once
// A drawing mode's modeless dialog, held by the view as its tool dialog while the mode runs: it opens
// beside the drawing, shows the object a click of the mode chose (select command 5001 with the object's
// number), applies its fields to that object, and ends the mode when it is closed.
#include <memory>

#include "platform/ui/dialog.h"

namespace vh::slope {

// The dialog's "&Apply" button.
constexpr int kToolApplyButton = 3146;

class ToolDialog {
  public:
    virtual ~ToolDialog() = default;
    vh::LRESULT Proc(vh::Dialog& dialog, unsigned message, vh::WPARAM w, vh::LPARAM l);

  protected:
    virtual void Open(vh::Dialog& dialog) = 0;
    virtual void Select(vh::Dialog& dialog, int number) = 0;
    virtual void Apply(vh::Dialog& dialog) = 0;
    // Before the dialog goes with Cancel or its close box.
    virtual void Closing(vh::Dialog&) {}

    // A direction typed above 360 degrees: the message, the focus back on the field, and false.
    static bool DirectionAtMost360(vh::Dialog& dialog, int field, int message);
};

// Opens the dialog as the view's tool dialog; false when it could not open.
bool OpenModelessToolDialog(int templateId, std::shared_ptr<ToolDialog> owner);
// The open tool dialog shows the object of that number (none for a number that is no object).
void SelectInToolDialog(int number);

}  // namespace vh::slope
