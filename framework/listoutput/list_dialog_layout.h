#pragma once
// A resizable dialog of a list over a row of buttons: the list takes what the user adds to the dialog,
// the buttons keep to the bottom, Done to the right but never over the buttons before it. The places
// come from the dialog's template, noted as it opens.
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh {
class Dialog;
}

namespace vh::framework {

class ListDialogLayout {
  public:
    // Notes where the template puts the list, the buttons left to right, and Done.
    void Note(vh::Dialog& dialog, int list, std::vector<int> buttons, int done);
    // The narrowest client width that shows every button.
    int MinimumWidth() const;
    // Places the controls for the dialog's client size.
    void LayOut(vh::Dialog& dialog, vh::Size client) const;
    // As the dialog opens: the client size the user last gave it (when there is one), and the controls
    // placed for the size it opens at, the template's list being narrower than its row of buttons.
    void Open(vh::Dialog& dialog, vh::Size remembered) const;

    const vh::Rect& List() const { return list_; }
    // The template's first button.
    const vh::Rect& Button() const { return buttonRects_.front(); }
    int BottomMargin() const { return bottomMargin_; }
    int ListToButtons() const { return listToButtons_; }

  private:
    int listId_ = 0, doneId_ = 0;
    std::vector<int> buttons_;
    vh::Rect list_, done_;
    std::vector<vh::Rect> buttonRects_{vh::Rect{}};
    int bottomMargin_ = 0, doneRightMargin_ = 0, listToButtons_ = 0;
};

// Gives the dialog the client size the user last gave it, when there is one (width above 0).
void RestoreClientSize(vh::Dialog& dialog, vh::Size remembered);

}  // namespace vh::framework
