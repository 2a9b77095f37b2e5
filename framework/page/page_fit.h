#pragma once
// A page fitted to a problem that has no drawing of its own: the engineering units its unit weight of
// water suggests and the one scale that puts the mesh on the page.
#include <algorithm>

namespace vh::framework {

// The engineering units of a unit weight of water: exactly one of the four values, else the nearest
// (metres, inches, millimetres, feet on a tie).
int UnitsOfUnitWeight(double unitWeight);

// Sets the engineering units and the one whole scale that fits the extents on the page within its
// margins (a large scale truncated, whose overrun the margins take; a small one rounded up where the
// overrun would pass the page's edge), and the page origin that puts their lower-left corner on the
// margins. 1.
int FitPageToMesh(int units, double xMin, double yMin, double xMax, double yMax);

// The same over the extents of a node table's used slots (a record whose number is 0 is a free slot).
// 0 when the table holds no node.
template <class NodeTable>
int FitPageToNodes(int units, const NodeTable& nodes) {
    bool any = false;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    for (const auto& n : nodes) {
        if (n.number == 0) continue;
        if (!any) {
            xMin = xMax = n.x;
            yMin = yMax = n.y;
            any = true;
        }
        xMin = std::min<double>(xMin, n.x);
        xMax = std::max<double>(xMax, n.x);
        yMin = std::min<double>(yMin, n.y);
        yMax = std::max<double>(yMax, n.y);
    }
    return any ? FitPageToMesh(units, xMin, yMin, xMax, yMax) : 0;
}

}  // namespace vh::framework
