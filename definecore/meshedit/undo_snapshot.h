#pragma once
// The one-level undo of Modify Objects: before each move, scale or delete a copy is taken of everything
// those can change (the node, element and edge tables, the sketch lines, circles, arcs and texts, the flux
// sections and water-table lines, the pictures, the axes, the pole, the page size and origin), and Undo
// puts the copy back. The copy owns all it holds: its texts, label objects, segments and picture data are
// its own, so changing or deleting a live object never reaches into it, nor the other way round.
#include <cstdint>

#include "framework/modify/undo_flow.h"

namespace vh::definecore {

// -1: no undo possible (the Modify Objects dialog is closed, or a copy failed), 0: nothing to undo,
// 1: the copy holds the state from before the last change.
using vh::framework::kUndoEmpty;
using vh::framework::kUndoHeld;
using vh::framework::kUndoUnavailable;
extern std::int32_t& g_undoState;

// The dialog opens: an empty copy with room for the tables as they stand. 1 and g_undoState 0; 0 after
// "Not enough memory available." with g_undoState -1 until the dialog closes.
int InitUndoSnapshot();

// The first step of every move, scale and delete: copies the live state unless undo is unavailable.
// Non-zero when a copy was taken (g_undoState 1). A failed copy never stops the change.
int TakeUndoSnapshot();

// take 1: the live state into the copy; take 0: the live state back from the copy (the pictures are
// exchanged, every table gets the copy's records, the axes are rebuilt, the page mapping follows with
// the scroll position kept). 1, or 0 after "Not enough memory available." with g_undoState -1 (tables
// already handled stay as they are then).
int TakeOrRestoreUndoSnapshot(int take);

// Undo (acts only while g_undoState is 1): the copy is put back, g_undoState 0, the selection bounds are
// recomputed with their handles and the view is repainted. A second undo is not offered; the copy stays
// until the next change replaces it.
void UndoLastChange();

// The dialog closes: the copy is released and g_undoState is -1. 1.
int FreeUndoSnapshot();

}  // namespace vh::definecore
