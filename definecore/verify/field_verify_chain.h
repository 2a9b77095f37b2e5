#pragma once
// Verify of a scalar-field DEFINE product (seepage, thermal, transport): the shared mesh checks and the
// product's own material checks, boundary reconciliation and further checks in the one order their log
// shows, each announced by its caption, and the summary of the errors found that closes the log.
#include <functional>

namespace vh::definecore {

class VerifyLog;

// What the product puts into the chain. A check returns 1 to go on, 0 when the user stopped the run.
struct FieldVerifySteps {
    // Whether the mesh has elements, asked when the step comes (the checks before it may mend the mesh),
    // and then that some element in use has a material with a conductivity function.
    std::function<bool()> anyElements;
    std::function<int(VerifyLog&)> notAllNullElements;
    // That every element's material has the water-content function the analysis needs, when it needs one.
    bool needsWaterContentFunctions = false;
    std::function<int(VerifyLog&)> waterContentFunctions;
    // Outside the plan view the nodes of unit-flux sides are made to agree with their sides.
    bool planView = false;
    std::function<void()> reconcileQBoundaryNodes;
    // A check of the product's own after the flux sections, under its caption (none when 0).
    int furtherCaption = 0;
    std::function<int(VerifyLog&)> furtherCheck;
};

// Runs the steps; one that is stopped ends the chain, and the summary line closes the log in any case.
// 1 when every step ran (errors are counted, not returned), 0 when one was stopped.
int VerifyFieldProblem(VerifyLog& log, const FieldVerifySteps& steps);

}  // namespace vh::definecore
