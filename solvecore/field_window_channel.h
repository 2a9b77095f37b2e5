#pragma once
// The windows' side of a field solver's run: each iteration's point stored in the convergence graph under
// its mutex, the open graph redrawn when the point is due, and the panel's Halt Iteration button enabled
// and disabled by the panel's own commands.
#include <mutex>

#include "solvecore/convergence_graph.h"
#include "solvecore/field_run_channel.h"
#include "solvecore/window_run_channel.h"

namespace vh::solvecore {

// The panel commands that enable and disable Halt Iteration (0: the product never disables it).
struct HaltButtonCommands {
    int enable = 0;
    int disable = 0;
};

// Base: FieldRunChannel or a product's channel derived from it.
template <class Base = FieldRunChannel>
class FieldWindowChannel : public WindowRunChannel<Base> {
  public:
    FieldWindowChannel(std::mutex& graphMutex, ConvergenceGraphState& graph, HaltButtonCommands halt)
        : graphMutex_(graphMutex), graph_(graph), halt_(halt) {}

    void GraphPoint(int step, int iteration, float norm, float /*percentChange*/) override {
        bool redraw = false;
        {
            std::lock_guard<std::mutex> lock(graphMutex_);
            redraw = StoreGraphPoint(graph_, step, iteration, {norm});
        }
        // Sent only once the mutex is free: the window thread takes it to draw.
        if (redraw) this->SendRedraw();
    }
    void EnableHaltButton() override {
        if (halt_.enable) this->PostPanelCommand(halt_.enable);
    }
    void DisableHaltButton() override {
        if (halt_.disable) this->PostPanelCommand(halt_.disable);
    }

  private:
    std::mutex& graphMutex_;
    ConvergenceGraphState& graph_;
    HaltButtonCommands halt_;
};

}  // namespace vh::solvecore
