#pragma once
// What a calculation needs of the program that runs it. The numerics have no window of their own: the
// run's channel (a product's derives from this one) is handed to them, as the monitor of the equation
// solvers, and everything the calculation thread tells the interface, or reads of it, goes through it.
#include <string_view>

namespace vh::linalg {

// The messages a product shows for the symmetric solvers, by its own string-table ids.
struct SymmetricSolverMessages {
    int noMemory = 0;
    // A pivot that fails: the first equation's own, and any other.
    int firstPivotFailed = 0;
    int pivotFailed = 0;
};

class RunChannel {
  public:
    RunChannel() = default;
    RunChannel(const RunChannel&) = delete;
    RunChannel& operator=(const RunChannel&) = delete;
    virtual ~RunChannel() = default;

    // Shows the string-table message `stringId`, followed by `extraText` when that is not empty, the way
    // the program shows its messages. Called from the calculation thread. The base drops it.
    virtual void ShowMessage(int /*stringId*/, std::string_view /*extraText*/) {}
    // True while the run may go on; false once the user pressed Stop. Polled by every long loop, from
    // any thread, so an override reads an atomic. The base is always active.
    virtual bool IsRunActive() const { return true; }
};

}  // namespace vh::linalg
