#pragma once
// The remembered settings of Draw Element Properties, which the element gestures apply to the mesh.

namespace vh::definecore {

// What Draw Element Properties applies: each value only when its switch is on.
struct ElementPropertySettings {
    bool applyMaterial = false;
    bool applyTriangleOrder = false;
    bool applyQuadrilateralOrder = false;
    bool applyThickness = false;
    int material = 1;
    int triangleOrder = 3;
    int quadrilateralOrder = 4;
    float thickness = 1.0f;
};
extern ElementPropertySettings g_elementPropertySettings;

// The remembered settings of the tool, as a new problem starts them.
void ResetElementToolSettings();

}  // namespace vh::definecore
