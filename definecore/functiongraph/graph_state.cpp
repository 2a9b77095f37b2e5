/*
 * Holds the one graph state; resetting assigns defaults and deletes neither window nor editor.
 */
#include "definecore/functiongraph/graph_state.h"

namespace vh::definecore {

FunctionGraphState g_functionGraph;

void ResetFunctionGraphState() {
    g_functionGraph = FunctionGraphState{};
}

}  // namespace vh::definecore
