#pragma once
// A dialog the user makes longer to see more rows of its list: the list takes the added height and the
// controls below it keep their distance to the bottom edge. It never gets shorter than it opened, and
// its width stays what the template gave.
#include <utility>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh {
class Dialog;
}

namespace vh::slope {

class LengthenedList {
  public:
    // Notes the layout as the dialog opens and lets the user resize it.
    void Note(vh::Dialog& dialog, int listId);
    // A new client size (WM_SIZE).
    void Apply(vh::Dialog& dialog, vh::Size client) const;

  private:
    bool noted_ = false;
    int listId_ = 0;
    vh::Size client_{};
    vh::Rect list_{};
    std::vector<std::pair<int, vh::Rect>> below_;
};

}  // namespace vh::slope
