/*
 * Creates a tab's page as a child dialog of the tab control's parent and hands it to the control,
 * through which the other functions find, show or destroy it.
 */
#include "platform/ui/tab_pages.h"

#include <algorithm>

namespace vh {

Dialog* InsertTabPage(Control& tab, int index, const std::string& caption, int templateId, DialogProc proc,
                      LPARAM initParam, const Rect& place) {
    Window* owner = tab.Parent();
    if (templateId == 0 || !owner) {
        tab.InsertPage(index, caption, nullptr);
        return nullptr;
    }
    Dialog* page = CreateChildDialog(templateId, owner, std::move(proc), initParam);
    if (!page) return nullptr;
    ShowWindow(page, false);
    const Rect own = page->WindowRect();
    page->Move(Rect{place.left, place.top, place.left + std::max(own.Width(), place.Width()),
                    place.top + std::max(own.Height(), place.Height())});
    tab.InsertPage(index, caption, page);
    // With a tab selected, the page is shown only if it belongs to that tab; with none it stays
    // hidden.
    if (tab.CurSel() >= 0) ShowWindow(page, tab.PageWindow(tab.CurSel()) == page);
    return page;
}

Dialog* TabPage(const Control& tab, int index) {
    Window* w = tab.PageWindow(index);
    return w && w->Kind() == WindowKind::Dialog ? static_cast<Dialog*>(w) : nullptr;
}

Dialog* ShownTabPage(const Control& tab) {
    return TabPage(tab, tab.CurSel());
}

void RemoveAllTabPages(Control& tab) {
    // The pages are reached through the tab's own list, so they are destroyed before it is
    // cleared.
    for (int i = 0; i < static_cast<int>(tab.Pages().size()); ++i) {
        if (Window* w = tab.PageWindow(i)) DestroyWindow(w);
    }
    tab.ClearPages();
}

}  // namespace vh
