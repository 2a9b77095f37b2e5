#include "definecore/meshedit/undo_snapshot.h"

#include <new>
#include <utility>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/attributes/infinite_elements.h"
#include "definecore/meshedit/modify_objects_dialog.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/document/drawing_generation.h"
#include "framework/modify/drawing_snapshot.h"
#include "framework/modify/selection_bounds.h"

namespace vh::definecore {

std::int32_t g_undoState = kUndoUnavailable;

namespace {

// Every record is held by value: a label's text and object, a section's segments and a picture's data
// are copied with it and freed with it. The product's further tables keep their own copy.
struct UndoSnapshot {
    vh::framework::DrawingSnapshot drawing;
    std::vector<NodeRecord> nodes;
    std::vector<ElementRecord> elements;
    std::vector<EdgeRecord> edges;
    std::vector<FluxSectionRecord> fluxSections;
    PoleValues pole;
};

UndoSnapshot g_snapshot;

// Copies every table, one after the other; a copy that runs out of memory throws, and the tables
// copied before it stay copied.
void CopyTablesIntoSnapshot() {
    if (!vh::framework::CopyDrawingTablesInto(g_snapshot.drawing)) throw std::bad_alloc();
    g_snapshot.nodes = g_nodes.Slots();
    g_snapshot.elements = g_elements.Slots();
    g_snapshot.edges = g_edges;
    g_snapshot.fluxSections = g_fluxSections.Slots();
    ActiveFurtherTables().takeUndo();
}

void CopyTablesFromSnapshot() {
    if (!vh::framework::CopyDrawingTablesBack(g_snapshot.drawing)) throw std::bad_alloc();
    g_nodes.Slots() = g_snapshot.nodes;
    g_elements.Slots() = g_snapshot.elements;
    g_edges = g_snapshot.edges;
    g_fluxSections.Slots() = g_snapshot.fluxSections;
    ActiveFurtherTables().restoreUndo();
}

int FailSnapshot() {
    g_undoState = kUndoUnavailable;
    RefreshUndoButton();
    ReportNotEnoughMemory();
    return 0;
}

}  // namespace

int InitUndoSnapshot() {
    g_snapshot = UndoSnapshot{};
    ActiveFurtherTables().freeUndo();
    try {
        g_snapshot.nodes.reserve(static_cast<std::size_t>(g_nodes.Count()));
        g_snapshot.elements.reserve(static_cast<std::size_t>(g_elements.Count()));
        g_snapshot.edges.reserve(g_edges.size());
        if (!vh::framework::ReserveDrawingSnapshot(g_snapshot.drawing)) throw std::bad_alloc();
        g_snapshot.fluxSections.reserve(static_cast<std::size_t>(g_fluxSections.Count()));
        ActiveFurtherTables().reserveUndo();
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        FreeUndoSnapshot();
        return 0;
    }
    g_undoState = kUndoEmpty;
    RefreshUndoButton();
    return 1;
}

int TakeUndoSnapshot() {
    if (g_undoState == kUndoUnavailable) return 0;
    if (!TakeOrRestoreUndoSnapshot(1)) return 0;
    g_undoState = kUndoHeld;
    RefreshUndoButton();
    return 1;
}

int TakeOrRestoreUndoSnapshot(int take) {
    try {
        if (take) {
            CopyTablesIntoSnapshot();
        } else {
            CopyTablesFromSnapshot();
        }
    } catch (const std::bad_alloc&) {
        return FailSnapshot();
    }
    if (take) {
        vh::framework::TakeDrawingSettings(g_snapshot.drawing);
        g_snapshot.pole = GetPoleValues();
        return 1;
    }
    NoteDrawingChanged();
    SetPoleValues(g_snapshot.pole);
    vh::framework::RestoreDrawingSettings(g_snapshot.drawing);
    return 1;
}

void UndoLastChange() {
    if (g_undoState != kUndoHeld) return;
    if (TakeOrRestoreUndoSnapshot(0)) {
        g_undoState = kUndoEmpty;
        RefreshUndoButton();
    }
    ComputeSelectionBounds(true);
    RepaintDrawing();
}

int FreeUndoSnapshot() {
    g_snapshot = UndoSnapshot{};
    ActiveFurtherTables().freeUndo();
    g_undoState = kUndoUnavailable;
    RefreshUndoButton();
    return 1;
}

}  // namespace vh::definecore
