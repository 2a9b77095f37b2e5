#pragma once
// The one-level undo of Modify Objects as every program runs it: the dialog opens with an empty copy,
// each move, scale or delete first copies the live state, Undo puts the copy back once, and the dialog's
// closing frees the copy. What is copied is the program's: it gives the copies, which throw
// std::bad_alloc when memory runs out.
#include <cstdint>
#include <functional>

namespace vh::framework {

// -1: no undo possible (the dialog is closed, or a copy failed), 0: nothing to undo, 1: the copy holds
// the state from before the last change.
constexpr std::int32_t kUndoUnavailable = -1;
constexpr std::int32_t kUndoEmpty = 0;
constexpr std::int32_t kUndoHeld = 1;

struct UndoCopies {
    std::function<void()> reserve;  // room for the tables as they stand
    std::function<void()> take;     // the live state into the copy
    std::function<void()> restore;  // the live state back from the copy
    std::function<void()> release;
    std::function<void()> refreshButton;  // the dialog's Undo follows the state
    std::function<void()> afterUndo;      // bounds, repaint
};

class UndoFlow {
  public:
    explicit UndoFlow(UndoCopies copies) : copies_(std::move(copies)) {}

    std::int32_t& State() { return state_; }
    // An empty copy: 1 and state 0; 0 after "Not enough memory available." with state -1.
    int Init();
    // Copies the live state unless undo is unavailable; non-zero when a copy was taken (state 1). A
    // failed copy never stops the change.
    int Take();
    // take 1 into the copy, 0 back from it: 1, or 0 after "Not enough memory available." with state -1.
    int TakeOrRestore(int take);
    // Acts only in state 1: the copy goes back, state 0, then the program's after-undo work.
    void Undo();
    // The copy is released, state -1. 1.
    int Free();

  private:
    int Fail();

    UndoCopies copies_;
    std::int32_t state_ = kUndoUnavailable;
};

}  // namespace vh::framework
