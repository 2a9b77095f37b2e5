/*
 * Passes view-flag queries and switches on to the flag table of the running product's traits. The
 * table is fetched anew on each call, so no flag state is kept here and a change of product takes
 * effect at once. A menu command goes through ToggleViewOfCommand, which finds its toggle, chooses
 * the coupled or the plain switch and then notifies the view.
 */
#include "definecore/app/define_view_flags.h"

#include <algorithm>
#include <iterator>

#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_flag_table.h"

namespace vh::definecore {

DefineViewFlagNumbers ViewFlagNumbers() {
    return ActiveDefineTraits().ViewFlagNumbers();
}

bool ViewFlagShown(int flag) {
    return ActiveDefineTraits().ViewFlags().Shown(flag);
}

void ResetViewFlags() {
    ActiveDefineTraits().ViewFlags().Reset();
}

void ToggleViewFlag(int flag) {
    ActiveDefineTraits().ViewFlags().Toggle(flag);
}

void ToggleObjectsFlag(int objects, int numbers) {
    ActiveDefineTraits().ViewFlags().ToggleObjects(objects, numbers);
}

void ToggleNumbersFlag(int objects, int numbers) {
    ActiveDefineTraits().ViewFlags().ToggleNumbers(objects, numbers);
}

void ShowViewFlags(const int* flags, int count) {
    if (ActiveDefineTraits().ViewFlags().Show(flags, count)) vh::framework::RepaintView();
}

const ViewToggle* FindViewToggle(std::span<const ViewToggle> toggles, int command) {
    auto it = std::find_if(toggles.begin(), toggles.end(),
                           [&](const ViewToggle& t) { return t.command == command; });
    // Points into the caller's array, so it is valid only as long as that array.
    return it == toggles.end() ? nullptr : &*it;
}

bool ToggleViewOfCommand(std::span<const ViewToggle> toggles, int command) {
    const ViewToggle* t = FindViewToggle(toggles, command);
    if (!t) return false;
    const DefineViewFlagNumbers n = ViewFlagNumbers();
    // A numbers toggle names its objects flag itself; nodes and elements get their partner from
    // the product. With nodes 1 and nodeNumbers 3, a toggle of flag 1 calls ToggleObjectsFlag(1,
    // 3).
    if (t->numbers)
        ToggleNumbersFlag(t->objects, t->flag);
    else if (t->flag == n.nodes || t->flag == n.elements)
        ToggleObjectsFlag(t->flag, t->flag == n.nodes ? n.nodeNumbers : n.elementNumbers);
    else
        ToggleViewFlag(t->flag);
    vh::framework::NotifyViewToggle(command);
    return true;
}

void ViewToggleState(const ViewToggle& toggle, bool& enabled, bool& checked) {
    // Zero entries never block, so a toggle with an empty list stays enabled.
    enabled = std::none_of(std::begin(toggle.blockingModes), std::end(toggle.blockingModes),
                           [](int m) { return m != 0 && vh::framework::IsModeActive(m); });
    checked = ViewFlagShown(toggle.flag);
}

}  // namespace vh::definecore
