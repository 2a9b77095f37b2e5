/*
 * Supplies the copying behind the one-level undo, while the shared undo flow keeps the state and
 * decides when each step runs. Reserve, Take, Restore and Release work on one global snapshot
 * beside the live tables and the product's further tables, and running out of memory leaves them
 * as std::bad_alloc. The public functions only forward to the flow.
 */
#include "definecore/meshedit/undo_snapshot.h"

#include <new>
#include <utility>
#include <vector>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/meshedit/modify_objects_dialog.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/further_object_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/document/drawing_generation.h"
#include "framework/modify/drawing_snapshot.h"
#include "framework/modify/selection_bounds.h"

namespace vh::definecore {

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

// For the mesh vectors this sets capacity only. The assignments in Take reuse it while a table
// still fits, though a flux section's segments need memory of their own.
void Reserve() {
    g_snapshot.nodes.reserve(static_cast<std::size_t>(g_nodes.Count()));
    g_snapshot.elements.reserve(static_cast<std::size_t>(g_elements.Count()));
    g_snapshot.edges.reserve(g_edges.size());
    if (!vh::framework::ReserveDrawingSnapshot(g_snapshot.drawing)) throw std::bad_alloc();
    g_snapshot.fluxSections.reserve(static_cast<std::size_t>(g_fluxSections.Count()));
    ActiveFurtherTables().reserveUndo();
}

// Copies every table, one after the other; a copy that runs out of memory throws, and the tables
// copied before it stay copied.
void Take() {
    // The drawing copy reports failure by false; throwing makes it fail in the same way as the
    // vectors.
    if (!vh::framework::CopyDrawingTablesInto(g_snapshot.drawing)) throw std::bad_alloc();
    g_snapshot.nodes = g_nodes.Slots();
    g_snapshot.elements = g_elements.Slots();
    g_snapshot.edges = g_edges;
    g_snapshot.fluxSections = g_fluxSections.Slots();
    ActiveFurtherTables().takeUndo();
    vh::framework::TakeDrawingSettings(g_snapshot.drawing);
    g_snapshot.pole = GetPoleValues();
}

void Restore() {
    if (!vh::framework::CopyDrawingTablesBack(g_snapshot.drawing)) throw std::bad_alloc();
    // Assigned rather than moved or swapped, so the snapshot keeps its mesh records after the
    // undo.
    g_nodes.Slots() = g_snapshot.nodes;
    g_elements.Slots() = g_snapshot.elements;
    g_edges = g_snapshot.edges;
    g_fluxSections.Slots() = g_snapshot.fluxSections;
    ActiveFurtherTables().restoreUndo();
    // The restored nodes may carry view positions cached before the change, which must not be
    // taken as current.
    NoteDrawingChanged();
    SetPoleValues(g_snapshot.pole);
    vh::framework::RestoreDrawingSettings(g_snapshot.drawing);
}

void Release() {
    // Assigning a fresh snapshot gives the vectors' memory back, where clearing them would keep
    // their capacity.
    g_snapshot = UndoSnapshot{};
    ActiveFurtherTables().freeUndo();
}

// The copies are given by position: reserve, take, restore, release, then the button refresh and
// last the step that follows an undo.
vh::framework::UndoFlow g_flow{vh::framework::UndoCopies{Reserve, Take, Restore, Release,
                                                         [] { RefreshUndoButton(); },
                                                         [] {
                                                             // The bounds come before the repaint, so the view is
                                                             // drawn with the box of the restored objects.
                                                             ComputeSelectionBounds(true);
                                                             RepaintDrawing();
                                                         }}};

}  // namespace

// Refers to the flow's own state, so g_flow must stay defined above it: globals within one source
// file are initialised in the order of their definition.
std::int32_t& g_undoState = g_flow.State();

int InitUndoSnapshot() {
    return g_flow.Init();
}

int TakeUndoSnapshot() {
    return g_flow.Take();
}

int TakeOrRestoreUndoSnapshot(int take) {
    return g_flow.TakeOrRestore(take);
}

void UndoLastChange() {
    g_flow.Undo();
}

int FreeUndoSnapshot() {
    return g_flow.Free();
}

}  // namespace vh::definecore
