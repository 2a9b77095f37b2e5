/*
 * Flips view flags by command, driven by the product's toggle table: the command finds its row,
 * the row's rule adjusts the partner flag or has contours generated, and the frame is then
 * notified. The checked state is read from the same flags, so no second copy has to be kept in
 * step.
 */
#include "contourcore/shell/result_view_toggles.h"

#include "contourcore/contours/contour_state.h"
#include "contourcore/product/result_product.h"
#include "contourcore/shell/result_commands.h"
#include "contourcore/shell/result_shell_services.h"
#include "framework/app/mode_state.h"

namespace vh::contourcore {

namespace {

const ResultViewToggle* FindToggle(int commandId) {
    for (const ResultViewToggle& t : ActiveResultProductTraits().ViewToggles())
        if (t.command == commandId) return &t;
    return nullptr;
}

std::int32_t& Flag(ResultViewFlag flag) {
    return g_resultSettings.viewFlags[flag];
}

}  // namespace

int ResultViewToggleCommand(int flag) {
    for (const ResultViewToggle& t : ActiveResultProductTraits().ViewToggles())
        if (t.flag == flag) return t.command;
    return 0;
}

bool ApplyResultViewToggle(int commandId) {
    const ResultViewToggle* t = FindToggle(commandId);
    if (!t) return false;
    std::int32_t& flag = Flag(t->flag);
    // Any non-zero value counts as on, so the flag is stored as 0 or 1 after each flip.
    flag = flag ? 0 : 1;
    const bool on = flag != 0;
    bool tellDialog = true;
    switch (t->rule) {
        case ToggleRule::Objects:
            // The partner follows only when this flag goes off; the Numbers rule is the reverse
            // and forces its partner on only when its own flag goes on.
            if (!on) Flag(t->partner) = 0;
            break;
        case ToggleRule::Numbers:
            if (on) Flag(t->partner) = 1;
            break;
        case ToggleRule::MaterialColours:
            // The partner is cleared before its own command is announced, since the call at the
            // end of the function announces only the toggle that was asked for.
            if (on && Flag(t->partner)) {
                Flag(t->partner) = 0;
                NotifyResultViewToggle(ResultViewToggleCommand(t->partner));
            }
            break;
        case ToggleRule::ContourShading:
            if (on) Flag(t->partner) = 0;
            [[fallthrough]];
        case ToggleRule::ContourLines: {
            // The Draw Contours dialog is the one tool dialog that follows these two.
            tellDialog = vh::framework::g_currentMode == kModeDrawContours;
            // Shading falls through to here, so the rule is tested again to pick the list that
            // matters. Contours already in that list are kept and not generated anew.
            const bool missing =
                t->rule == ToggleRule::ContourLines ? g_contours.lines.empty() : g_contours.bands.empty();
            // Only a field layer has node values to contour.
            if (ResultFieldLayer* layer = ActiveResultProductTraits().FieldLayer(); on && missing && layer)
                layer->GenerateCurrentContours();
            break;
        }
        case ToggleRule::Plain:
            break;
    }
    if (tellDialog) {
        NotifyResultViewToggle(commandId);
    } else {
        NotifyResultViewToggle(0);
    }
    return true;
}

bool GetResultViewToggleState(int commandId, bool& enabled, bool& checked) {
    const ResultViewToggle* t = FindToggle(commandId);
    if (!t) return false;
    enabled = true;
    checked = Flag(t->flag) != 0;
    return true;
}

}  // namespace vh::contourcore
