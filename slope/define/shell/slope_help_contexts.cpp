/*
 * Turns the number of a toolbar button, mode prompt or dialog into the number of its help topic.
 * Both lookups go from special cases to tables, take the first match, and fall back on
 * kDefaultHelpContext for a number they do not know. The answer depends on the number alone,
 * except for the two function dialogs, whose topic follows the kind held in the function editor at
 * the moment of the call.
 */
#include "slope/define/shell/slope_help_contexts.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_number_dialog.h"
#include "framework/product/product_traits.h"

namespace vh::slope {

namespace {

bool In(int id, std::initializer_list<int> ids) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool Between(int id, int first, int last) {
    return id >= first && id <= last;
}

// Several prompts may share a topic: 1223 and 1227 both give 11704. A prompt must stand here once,
// since the search stops at its first row.
constexpr std::pair<int, int> kPromptContexts[] = {
    {1200, 11801}, {1220, 11701}, {1221, 11702}, {1222, 11703}, {1223, 11704},   {1227, 11704}, {1224, 11802},
    {1225, 11705}, {1226, 11803}, {3034, 11803}, {3035, 11803}, {1250, 11104},   {1650, 11401}, {1651, 11402},
    {1656, 11601}, {1658, 11602}, {1659, 11603}, {1660, 11604}, {1661, 11605},   {1662, 11606}, {1663, 11607},
    {1676, 11612}, {1677, 11614}, {1678, 11608}, {1679, 11609}, {1771, 11501},   {2755, 11615}, {2756, 11613},
    {2771, 11610}, {3022, 12101}, {3023, 12102}, {3033, 11114}, {40010, 142478},
};

constexpr int kFirstStrengthFunctionContext = 11505;  // shear/normal, then anisotropic

// The analysis method's follow-up dialogs share its topic.
constexpr std::pair<int, int> kKeyInDialogContexts[] = {
    {3074, 11501}, {3155, 11502}, {3168, 11502}, {3169, 11502}, {3153, 11502},
    {3052, 11503}, {4500, 11504}, {4501, 11504}, {3151, 11508}, {3150, 11509},
};

}  // namespace

int SlopeToolBarHelpContext(int id) {
    if (In(id, {102, 104, 121, 144, 200, 221, 251, 253, 255, 258, 264, 603})) return 12100;
    // Between includes both ends, so 171 and 177 themselves belong to this topic.
    if (In(id, {148, 149, 181, 182, 183, 184, 185, 186, 210, 280, 600, 40003}) || Between(id, 171, 177) ||
        Between(id, 40025, 40032))
        return 12200;
    if (In(id, {141, 3043}) || Between(id, 269, 278) || Between(id, 281, 286)) return 12300;
    if (In(id, {257, 601, 1078, 1079, 1081, 1082})) return 12400;
    if (In(id, {602, 3017, 3021}) || Between(id, 259, 262)) return 12500;
    if (Between(id, 1664, 1668)) return 11611;
    // Reached only by numbers that no group above has claimed; a row added for 175, say, would
    // have no effect because 171 to 177 have already returned.
    for (const auto& [prompt, context] : kPromptContexts)
        if (prompt == id) return context;
    return vh::framework::kDefaultHelpContext;
}

int SlopeDialogHelpContext(int dialogId) {
    // The function dialogs' topic goes by the kind being edited.
    if (dialogId == 3067 || dialogId == 3068)
        return vh::definecore::GetFunctionDialogHelpContext(vh::definecore::FunctionEditor().kind);
    for (const auto& [dialog, context] : kKeyInDialogContexts)
        if (dialog == dialogId) return context;
    switch (dialogId) {
        case 3077:
            return 11704;
        case 3100:
            return 11101;
        case 11802:
            return 11802;
        // The drawn slip definitions' dialogs: the radius, the left and right blocks, the grid.
        case 3185:
        case 3190:
        case 3191:
        case 3192:
            // These dialogs' topics carry the dialog's own number: 3190 gives topic 3190.
            return dialogId;
        default:
            return vh::framework::kDefaultHelpContext;
    }
}

}  // namespace vh::slope
