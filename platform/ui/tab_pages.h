#pragma once
// Tab controls whose pages are dialogs of their own: each page is a child dialog of the tab control's
// dialog, made from a template and a procedure, lying over a place in that dialog and shown only while
// its tab is chosen. A tab may have no page (the dialog then shows its own controls for it).
#include <string>

#include "platform/ui/dialog.h"

namespace vh {

// Inserts a tab before index (-1: at the end). With a template, its page is created with the procedure
// and initParam (WM_INITDIALOG), moved to `place` (client coordinates of the tab's dialog, its size
// that of the page or the place, whichever is larger) and hidden until the tab is chosen. Returns the
// page: null for a tab without one, and when the template does not exist (the tab is then not added).
Dialog* InsertTabPage(Control& tab, int index, const std::string& caption, int templateId = 0,
                      DialogProc proc = nullptr, LPARAM initParam = 0, const Rect& place = Rect{});

// The page of a tab, null for a tab without one.
Dialog* TabPage(const Control& tab, int index);

// The page of the chosen tab, or null.
Dialog* ShownTabPage(const Control& tab);

// Removes every tab and destroys their pages.
void RemoveAllTabPages(Control& tab);

}  // namespace vh
