#pragma once
// What Strova CONTOUR graphs a node quantity against over the chosen steps: the elapsed time, or a
// displacement, a strain or the mean effective stress of the same node at each step, so that a node's
// load-displacement or stress path can be drawn.
namespace vh {
class Window;
}

namespace vh::stress {

// The versus choices: the shared distance, x, y and time, then these six.
enum StressGraphVersus : int {
    kVersusDisplacementX = 4,
    kVersusDisplacementY,
    kVersusStrainX,
    kVersusStrainY,
    kVersusShearStrain,
    kVersusMeanEffectiveStress,
    kStressGraphVersusCount,
};

// The node graph quantity (its value and step files) that versus choice `versus` (4 to 9) takes at a node;
// -1 for another choice.
int StressVersusQuantity(int versus);

// Rows the chosen steps, a column per chosen node: the graph settings' quantity against the step's elapsed
// time or the node's versus quantity at that step. Every step is read with the files of both, and no step
// counts as loaded afterwards. 1 when built, 0 after a message.
int BuildStressGraphOverSteps(vh::Window* owner);

}  // namespace vh::stress
