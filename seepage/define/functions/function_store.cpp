/*
 * Carries out the editor's OK on the function held in the shared editor state. The user is first
 * asked about boundary conditions that a change of type would remove, then the point count decides
 * between storing and deleting. Storing checks the points, builds a complete record, puts it in
 * the table and last re-types the users, so a failure on the way leaves table and users alone.
 * Deleting is refused while something names the function.
 */
#include "seepage/define/functions/function_store.h"

#include <new>

#include "definecore/functions/function_editor_state.h"
#include "definecore/functions/function_records.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "seepage/define/functions/function_editing.h"
#include "seepage/define/functions/function_users.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kMsgInvalidData = 1030;
constexpr int kMsgEdgeToNodeType = 1261;
constexpr int kMsgNodeToEdgeType = 1262;
constexpr const char* kWarningCaption = "Warning";

// Messages belong to the editor while it is open, otherwise to the general message owner.
vh::Window* Owner() {
    return FunctionEditor().editor ? FunctionEditor().editor : vh::framework::MessageOwner();
}

// Outside plan view a unit flux lies on sides and every other kind on nodes: a boundary function that
// crosses over loses the users of its old kind, once the user agreed.
bool UserAgreesToRetype(int newType) {
    const FunctionEditorState& e = FunctionEditor();
    if (e.kind != kBoundaryFunction || g_analysisView == kViewPlan) return true;
    // The type at opening tells where the present users are: sides for a unit flux, nodes for the
    // rest. At most one of the two questions below can apply, and without users on the side being
    // left nothing is asked.
    const bool wasOnSides = IsUnitFluxKind(SeepageFunctionEditor().boundaryTypeAtOpening);
    const bool isOnSides = IsUnitFluxKind(newType);
    int question = 0;
    if (wasOnSides && !isOnSides && EdgeNamesBoundaryFunction(e.number)) question = kMsgEdgeToNodeType;
    if (!wasOnSides && isOnSides && NodeNamesBoundaryFunction(e.number)) question = kMsgNodeToEdgeType;
    if (question == 0) return true;
    return vh::ShowMessageBox(Owner(), vh::LoadResString(question), kWarningCaption,
                              MB_OKCANCEL | MB_ICONEXCLAMATION) == IDOK;
}

bool PointsAccepted() {
    const FunctionEditorState& e = FunctionEditor();
    if (!e.checkPoint) return true;
    for (const PointRow& r : e.rows) {
        // The check may move the values it is given, so it gets copies and the rows keep what was
        // entered. The first refused point ends the loop, so the user sees one message.
        double x = r.x, y = r.y;
        if (!e.checkPoint(x, y, true)) return false;
    }
    return true;
}

// The whole new record, before the table is touched. False after a message.
bool BuildRecord(const EditedFunctionFields& fields, FunctionRecord& record) {
    const FunctionEditorState& e = FunctionEditor();
    // Copying the points and the description can run out of memory; caught here, it costs just the
    // local record and the editor stays open.
    try {
        if (!PointsOfRows(e.rows, record.points)) {
            vh::framework::ShowResourceMessage(Owner(), kMsgInvalidData);
            return false;
        }
        record.number = static_cast<std::uint8_t>(e.number);
        SetFunctionDescription(record, fields.description);
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    record.fitWeight = e.fitWeight.parameter;
    record.exponent = e.exponent.parameter;
    if (e.kind == kBoundaryFunction) {
        record.boundaryType = static_cast<std::uint8_t>(fields.boundaryType);
        record.cycle = fields.cycle;
    }
    // The estimate settings are written for this kind alone, from seepage's own part of the editor
    // state.
    if (e.kind == kConductivityFunction) {
        const FunctionEstimateSettings& s = SeepageFunctionEditor().estimate;
        SetEstimate(record,
                    FunctionEstimate{s.waterContentFunction, s.pointCount, s.minPressure, s.maxPressure});
    }
    return true;
}

int Store(const EditedFunctionFields& fields) {
    FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    if (!table || !PointsAccepted()) return 0;
    FunctionRecord record;
    // The record is moved into the table, so nothing may read it after this line. Users are
    // re-typed after the function has been stored.
    if (!BuildRecord(fields, record) || !PutFunctionRecord(*table, std::move(record))) return 0;
    if (e.kind == kBoundaryFunction)
        RetypeBoundaryFunctionUsers(e.number, SeepageFunctionEditor().boundaryTypeAtOpening,
                                    fields.boundaryType);
    g_modified = 1;
    return 1;
}

int Delete() {
    const FunctionEditorState& e = FunctionEditor();
    ProblemTable<FunctionRecord>* table = FunctionTable(e.kind);
    // A number with no function behind it has nothing to delete, which counts as success and lets
    // the editor close without marking the problem modified.
    if (!table || !table->InUse(e.number)) return 1;
    if (const int message = FunctionInUseMessage(e.kind, e.number)) {
        vh::framework::ShowResourceMessage(Owner(), message);
        return 0;
    }
    DeleteFunctionRecord(*table, e.number);
    g_modified = 1;
    return 1;
}

}  // namespace

int StoreEditedFunction(int pointCount, const EditedFunctionFields& fields) {
    // Asked before either branch, since a No must leave both the table and the users untouched.
    if (!UserAgreesToRetype(fields.boundaryType)) return 0;
    return pointCount >= 2 ? Store(fields) : Delete();
}

}  // namespace vh::seepage
