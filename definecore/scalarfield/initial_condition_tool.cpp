/*
 * Carries an initial value and its type from a dialog into the marked nodes. A press in the view
 * copies the dialog's fields into g_lastInitialCondition and starts the pick;
 * ApplyInitialCondition later writes those pending values and does not look at the dialog. The
 * same pending values fill the dialog when it opens again.
 */
#include "definecore/scalarfield/initial_condition_tool.h"

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributetools/boundary_pick_tool.h"
#include "definecore/attributetools/boundary_selection.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_boundary_tool.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "framework/app/app_windows.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"

namespace vh::definecore {

InitialConditionSettings g_lastInitialCondition;

namespace {

constexpr int kActionField = 300;
constexpr int kTypeCombo = 302;
constexpr int kActionLabel = 308;
constexpr int kMsgNotReal = 1051;
constexpr const char* kValueFormat = "%11.4e";

InitialConditionNames g_names;

bool IsMarkedInitialNode(std::int32_t number) {
    const NodeRecord* n = g_nodes.Find(number);
    return n && n->mark != 0;
}

// Row 1 is type 1; row 0, no selection or a missing combo all give type 0.
int ChosenType(vh::Window* dialog) {
    vh::Control* combo = vh::GetDlgItem(dialog, kTypeCombo);
    const int row = combo ? combo->CurSel() : 0;
    return row == 1 ? 1 : 0;
}

void EnableAction(vh::Window* dialog, bool on) {
    vh::EnableDlgItem(dialog, kActionField, on);
    vh::EnableDlgItem(dialog, kActionLabel, on);
}

void InitDialog(vh::Dialog& dialog) {
    if (vh::Control* combo = vh::GetDlgItem(&dialog, kTypeCombo)) {
        combo->ResetContent();
        // The order of the rows matters: ChosenType takes the row index as the type.
        combo->AddString(vh::LoadResString(g_names.none));
        combo->AddString(vh::LoadResString(g_names.kind));
        combo->SetCurSel(g_lastInitialCondition.type == 1 ? 1 : 0);
    }
    vh::framework::SetDlgItemFloat(&dialog, kActionField, kValueFormat, g_lastInitialCondition.action);
    const bool on = g_lastInitialCondition.type != 0;
    EnableAction(&dialog, on);
    // With type 0 the field is disabled and must not be given the focus.
    if (vh::Control* field = vh::GetDlgItem(&dialog, kActionField); field && on) vh::SetFocus(field);
}

}  // namespace

void ResetInitialConditionSettings() {
    g_lastInitialCondition = InitialConditionSettings{};
}

// Goes through the elements, so a marked node that belongs to none is left alone. A node shared by
// two elements is written twice with the same values and counted twice: two triangles with a
// common side and all four nodes marked give 6.
int ApplyInitialCondition() {
    int set = 0;
    for (const ElementRecord& e : g_elements.Slots()) {
        if (e.number == 0) continue;
        for (std::int32_t number : e.nodes) {
            if (!IsMarkedInitialNode(number)) continue;
            // Slot is reached only for a number that Find has just found in the table.
            ScalarNodeFields& fields = ScalarFields(g_nodes.Slot(number));
            fields.concentration = g_lastInitialCondition.action;
            // Type 0 is written like type 1, so choosing "none" replaces a condition set earlier.
            fields.initialType = g_lastInitialCondition.type;
            ++set;
        }
    }
    if (set > 0) {
        RepaintDrawing();
        g_modified = 1;
    }
    return set;
}

int BeginInitialConditionPick(vh::Window* dialog, double x, double y) {
    if (!dialog) return 0;
    // Checked before anything changes, so a refused entry leaves the pending values, the mode and
    // the mouse capture as they were.
    if (!vh::framework::ValidateDialogField(dialog, kActionField, vh::framework::IsValidReal,
                                            vh::framework::kAnyValue, kMsgNotReal)) {
        RefuseBoundaryPick();
        return 0;
    }
    // With the capture the view keeps getting mouse messages when a rectangle is dragged beyond
    // its edge.
    if (g_viewWindow) vh::SetCapture(g_viewWindow);
    // The pending values and the mode are set before the pick starts, so what follows it works
    // with this press's entries.
    g_lastInitialCondition.action = static_cast<float>(vh::framework::GetDlgItemFloat(dialog, kActionField));
    g_lastInitialCondition.type = static_cast<std::uint8_t>(ChosenType(dialog));
    g_currentMode = kModeInitialConditions;
    return PickBoundaryNodeOrStartRectangle(x, y);
}

vh::LRESULT InitialConditionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    static const ConditionToolDialog messages{InitDialog, [](vh::Dialog& d, int id) {
                                                  if (id != kTypeCombo) return;
                                                  // A new type starts from no value.
                                                  g_lastInitialCondition.action = 0;
                                                  vh::framework::SetDlgItemFloat(&d, kActionField,
                                                                                 kValueFormat, 0.0f);
                                                  // Only the field's state follows the combo here; the
                                                  // pending type changes at the next press in the
                                                  // view.
                                                  EnableAction(&d, ChosenType(&d) != 0);
                                              }};
    return ConditionToolDialogMessage(messages, dialog, message, wParam);
}

void ChooseInitialConditionsTool(const InitialConditionNames& names, int nodesFlag, int symbolsFlag) {
    // Must come before the tool starts, because InitDialog loads the combo's strings from these
    // ids.
    g_names = names;
    const int shown[] = {nodesFlag, symbolsFlag};
    StartConditionTool(kModeInitialConditions, shown, 2, kInitialConditionsDialog, InitialConditionsDlgProc);
}

}  // namespace vh::definecore
