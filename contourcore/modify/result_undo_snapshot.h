#pragma once
// The one-level Undo of Modify Objects in a CONTOUR program: before each move, scale or delete a copy is
// taken of the drawing's objects (sketch lines, circles, arcs and texts, pictures, the axes and the page
// size and origin); Undo puts it back. The mesh of the results is never changed, so never copied.
#include <cstdint>

namespace vh::contourcore {

// -1: no undo possible (the Modify Objects dialog is closed, or a copy failed), 0: nothing to undo,
// 1: the copy holds the drawing from before the last change.
constexpr std::int32_t kResultUndoUnavailable = -1;
constexpr std::int32_t kResultUndoEmpty = 0;
constexpr std::int32_t kResultUndoHeld = 1;
extern std::int32_t g_resultUndoState;

// The dialog opens: an empty copy with room for the tables as they stand. 1 and state 0; 0 after "Not
// enough memory available." with the state -1 until the dialog closes.
int InitResultUndoSnapshot();

// take 1: the drawing into the copy; take 0: the drawing back from it (the pictures exchanged, the axes
// rebuilt, the page mapping rebuilt with the scroll position kept). 1, or 0 after "Not enough memory
// available." with the state -1.
int TakeOrRestoreResultUndoSnapshot(int take);

// The first step of every move, scale and delete: copies the drawing unless undo is unavailable; on
// success the state is 1 and the dialog's Undo is enabled.
int TakeResultUndoSnapshot();

// Undo (only while the state is 1): the copy is put back, the state 0, the selection's bounds recomputed
// with their handles and the view repainted.
void UndoLastResultChange();

// The dialog closes: the copy is released and the state is -1.
void FreeResultUndoSnapshot();

}  // namespace vh::contourcore
