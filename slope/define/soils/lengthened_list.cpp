/*
 * Stretches a list and shifts the controls under it as a dialog grows, working from the layout
 * noted at opening; Apply does nothing until Note has found the list.
 */
#include "slope/define/soils/lengthened_list.h"

#include <algorithm>

#include "platform/ui/control.h"
#include "platform/ui/dialog.h"

namespace vh::slope {

void LengthenedList::Note(vh::Dialog& dialog, int listId) {
    const vh::Control* list = dialog.Item(listId);
    if (!list) return;
    listId_ = listId;
    list_ = list->WindowRect();
    const vh::Rect client = dialog.ClientRect();
    client_ = vh::Size{client.Width(), client.Height()};
    below_.clear();
    for (const vh::Control* c : dialog.Controls())
        if (c != list && c->WindowRect().top >= list_.bottom) below_.emplace_back(c->Id(), c->WindowRect());
    noted_ = true;
    dialog.AllowResize(client_);
}

// Positions are computed from the noted ones, so repeated sizing doesn't add up: a client 200 high
// made 260 gives dy 60, made 190 gives 0.
void LengthenedList::Apply(vh::Dialog& dialog, vh::Size client) const {
    if (!noted_) return;
    const int dy = std::max(0, client.cy - client_.cy);
    if (vh::Control* list = dialog.Item(listId_))
        list->Move(vh::Rect{list_.left, list_.top, list_.right, list_.bottom + dy});
    for (const auto& [id, r] : below_)
        if (vh::Control* c = dialog.Item(id)) c->Move(vh::Rect{r.left, r.top + dy, r.right, r.bottom + dy});
}

}  // namespace vh::slope
