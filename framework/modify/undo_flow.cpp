/*
 * Runs one level of undo as a small state machine around the program's copy callbacks, any of
 * which may be empty. Running out of memory in a copy ends in the unavailable state, and only
 * another Init leaves it.
 */
#include "framework/modify/undo_flow.h"

#include <new>

#include "framework/document/problem_table.h"

namespace vh::framework {

namespace {

void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

int UndoFlow::Fail() {
    state_ = kUndoUnavailable;
    Call(copies_.refreshButton);
    ReportNotEnoughMemory();
    return 0;
}

int UndoFlow::Init() {
    Call(copies_.release);
    try {
        Call(copies_.reserve);
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        // Releases whatever was reserved before the failure and sets the unavailable state.
        Free();
        return 0;
    }
    state_ = kUndoEmpty;
    Call(copies_.refreshButton);
    return 1;
}

int UndoFlow::Take() {
    if (state_ == kUndoUnavailable) return 0;
    if (!TakeOrRestore(1)) return 0;
    state_ = kUndoHeld;
    Call(copies_.refreshButton);
    return 1;
}

int UndoFlow::TakeOrRestore(int take) {
    try {
        Call(take ? copies_.take : copies_.restore);
    } catch (const std::bad_alloc&) {
        return Fail();
    }
    return 1;
}

void UndoFlow::Undo() {
    if (state_ != kUndoHeld) return;
    if (TakeOrRestore(0)) {
        state_ = kUndoEmpty;
        Call(copies_.refreshButton);
    }
    // Runs after a failed restore too, because the live state may already be partly replaced.
    Call(copies_.afterUndo);
}

int UndoFlow::Free() {
    Call(copies_.release);
    state_ = kUndoUnavailable;
    Call(copies_.refreshButton);
    return 1;
}

}  // namespace vh::framework
