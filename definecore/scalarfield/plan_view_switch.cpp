/*
 * Guards a change of view that would make the unit fluxes meaningless, and holds the routine that
 * deletes them. AgreeToPlanViewSwitch works only through the caller's callbacks, while
 * RemoveUnitFluxBoundaries edits g_edges and g_nodes directly. Neither repaints nor marks the
 * problem modified.
 */
#include "definecore/scalarfield/plan_view_switch.h"

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {

constexpr int kMsgPlanViewRemovesQ = 40007;
constexpr const char* kWarningCaption = "Warning";

}  // namespace

bool AgreeToPlanViewSwitch(vh::Window* dialog, int from, int to, int planView,
                           const std::function<bool()>& hasUnitFlux,
                           const std::function<void()>& removeUnitFlux) {
    // With planView 3, going from 1 to 2 passes without a question, while 1 to 3 and 3 to 1 may
    // need one.
    const bool planInvolved = to != from && (to == planView || from == planView);
    if (!planInvolved || !hasUnitFlux()) return true;
    // Cancel is the default button, so a hasty Enter keeps the fluxes.
    if (vh::ShowMessageBox(dialog, vh::LoadResString(kMsgPlanViewRemovesQ), kWarningCaption,
                           MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK)
        return false;
    removeUnitFlux();
    return true;
}

void RemoveUnitFluxBoundaries(const std::function<bool(int type)>& isUnitFlux) {
    // A side's condition can only be a unit flux, so its flag decides; nodes hold other kinds too
    // and need isUnitFlux.
    for (EdgeRecord& edge : g_edges) {
        auto& fields = ScalarFields(edge);
        if (!fields.hasBoundary) continue;
        fields.value = 0;
        fields.boundaryFunction = 0;
        fields.modifierFunction = 0;
        fields.hasBoundary = 0;
    }
    for (NodeRecord& node : g_nodes.Slots()) {
        auto& fields = ScalarFields(node);
        if (node.number == 0 || !isUnitFlux(fields.boundaryType)) continue;
        fields.boundaryValue = 0;
        fields.boundaryType = 0;
        fields.boundaryFunction = 0;
        fields.modifierFunction = 0;
    }
}

}  // namespace vh::definecore
