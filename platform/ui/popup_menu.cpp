#include "platform/ui/popup_menu.h"

#include "platform/ui/backend.h"
#include "platform/ui/commands.h"

namespace vh {

int TrackPopupMenu(Window* owner, const std::vector<MenuItem>& items, Point screen) {
    if (!owner || owner->IsDestroyed() || items.empty()) return 0;
    std::vector<int> commands;
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Command) commands.push_back(item.command);
    }
    UpdateCommandStates(owner, commands);
    return ActiveBackend().PopupMenu(*owner, items, screen);
}

}  // namespace vh
