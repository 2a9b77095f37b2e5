#pragma once
// What Modify Objects leaves to the mesh side of the DEFINE programs: chains of nodes picked with Shift,
// the undo snapshot taken before a change, and what moving and scaling do to nodes and elements (nodes
// shared by elements move once, mid-side nodes follow their sides). The mesh side installs them once;
// until then nodes and elements are selected and marked but stay where they are.
#include <functional>

namespace vh::framework {

// The map of a scale: x' = (1 - kx) fx + kx x + ex, y' = (1 - ky) fy + ky y + ey.
struct PointMap {
    double kx = 1;
    double ky = 1;
    double fx = 0;
    double fy = 0;
    double ex = 0;
    double ey = 0;

    double X(double x) const { return (1 - kx) * fx + kx * x + ex; }
    double Y(double y) const { return (1 - ky) * fy + ky * y + ey; }
    void Apply(float& x, float& y) const {
        x = static_cast<float>(X(x));
        y = static_cast<float>(Y(y));
    }
};

struct MeshModifyHooks {
    // A Shift press on a node (0-based slot) at world (x, y) in Modify Objects.
    std::function<void(int node, double x, double y, unsigned keys)> extendNodeChain;
    // The first step of every move and scale.
    std::function<void()> takeUndoSnapshot;
    // The selected nodes and elements moved by (dx, dy) or mapped, mid-side nodes adjusted.
    std::function<void(float dx, float dy)> moveMesh;
    std::function<void(const PointMap& map)> scaleMesh;
    // Opens the Modify Objects dialog when the mode starts; false when it could not be opened.
    std::function<bool()> openDialog;
};

void SetMeshModifyHooks(MeshModifyHooks hooks);
const MeshModifyHooks& GetMeshModifyHooks();

}  // namespace vh::framework
