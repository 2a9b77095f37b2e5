#include "definecore/app/view_flags.h"

#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace vh::definecore {

std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

namespace {
bool IsFlag(int flag) {
    return flag >= 1 && flag <= kViewFlagCount;
}
}  // namespace

void ResetViewFlags() {
    for (int i = 1; i <= kViewFlagCount; ++i) g_viewFlags[i] = 1;
}

void ToggleViewFlag(int flag) {
    if (IsFlag(flag)) g_viewFlags[flag] = 1 - g_viewFlags[flag];
}

void ToggleObjectsFlag(int objects, int numbers) {
    if (!IsFlag(objects) || !IsFlag(numbers)) return;
    g_viewFlags[objects] = 1 - g_viewFlags[objects];
    if (!g_viewFlags[objects]) g_viewFlags[numbers] = 0;
}

void ToggleNumbersFlag(int objects, int numbers) {
    if (!IsFlag(objects) || !IsFlag(numbers)) return;
    g_viewFlags[numbers] = 1 - g_viewFlags[numbers];
    if (g_viewFlags[numbers]) g_viewFlags[objects] = 1;
}

void NotifyViewToggle(int commandId) {
    if (g_modelessDialog)
        vh::PostMessage(g_modelessDialog, WM_COMMAND, kViewToggleNotification,
                        static_cast<vh::LPARAM>(commandId));
    RepaintView();
}

void ShowViewFlags(const int* flags, int count) {
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (IsFlag(flags[i]) && !g_viewFlags[flags[i]]) {
            g_viewFlags[flags[i]] = 1;
            changed = true;
        }
    }
    if (changed) RepaintView();
}

}  // namespace vh::definecore
