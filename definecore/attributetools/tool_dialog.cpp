/*
 * Ends the one open modeless dialog, clearing the shared pointer before the window goes so that
 * code run during the closing finds none.
 */
#include "definecore/attributetools/tool_dialog.h"

#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "platform/ui/dialog.h"

namespace vh::definecore {

void CloseToolDialog() {
    vh::Window* dialog = g_modelessDialog;
    if (!dialog) return;
    g_modelessDialog = nullptr;
    if (auto* d = dynamic_cast<vh::Dialog*>(dialog)) {
        vh::EndDialog(d, 0);
    } else {
        vh::DestroyWindow(dialog);
    }
}

}  // namespace vh::definecore
