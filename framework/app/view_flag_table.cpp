/*
 * Keeps the drawing's show/hide flags consistent and passes changes on to the view. The member
 * functions only alter the caller's array through flags_; repainting is left to ShowViewFlag and
 * NotifyViewToggle, which work for the one installed table.
 */
#include "framework/app/view_flag_table.h"

#include "framework/app/app_windows.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"

namespace vh::framework {

void ViewFlagTable::Reset() {
    for (int i = 1; i <= count_; ++i) flags_[i] = defaults_ ? defaults_[i] : 1;
}

void ViewFlagTable::Toggle(int flag) {
    if (IsFlag(flag)) flags_[flag] = 1 - flags_[flag];
}

// The coupling does not remember the numbers: from 1/1 a toggle gives 0/0, and the next gives 1/0.
void ViewFlagTable::ToggleObjects(int objects, int numbers) {
    if (!IsFlag(objects) || !IsFlag(numbers)) return;
    flags_[objects] = 1 - flags_[objects];
    if (!flags_[objects]) flags_[numbers] = 0;
}

void ViewFlagTable::ToggleNumbers(int objects, int numbers) {
    if (!IsFlag(objects) || !IsFlag(numbers)) return;
    flags_[numbers] = 1 - flags_[numbers];
    if (flags_[numbers]) flags_[objects] = 1;
}

bool ViewFlagTable::Show(const int* flags, int count) {
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        if (IsFlag(flags[i]) && !flags_[flags[i]]) {
            flags_[flags[i]] = 1;
            changed = true;
        }
    }
    return changed;
}

namespace {

ViewFlagTable& Active() {
    static ViewFlagTable table;
    return table;
}

}  // namespace

void SetViewFlagTable(const ViewFlagTable& table) {
    // Copies the pointers and not the flags, so the program's array must outlive its use here.
    Active() = table;
}

ViewFlagTable& ActiveViewFlags() {
    return Active();
}

void ShowViewFlag(int flag) {
    // Show reports a change only for a flag that was 0, which spares the repaint otherwise.
    if (ActiveViewFlags().Show(&flag, 1)) RepaintView();
}

void NotifyViewToggle(int commandId) {
    if (g_modelessDialog)
        vh::PostMessage(g_modelessDialog, WM_COMMAND, kViewToggleNotification,
                        static_cast<vh::LPARAM>(commandId));
    RepaintView();
}

}  // namespace vh::framework
