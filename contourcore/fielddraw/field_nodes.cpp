#include <vector>

#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/problem/result_problem.h"

namespace vh::contourcore {

void PlaceFieldNodes(FieldPass& field) {
    std::vector<ResultNode>& nodes = g_resultProblem.nodes;
    std::vector<vh::Point> positions(nodes.size());
    std::vector<std::uint8_t> used(nodes.size(), 0);
    const vh::DeviceContext& dc = field.pass.Dc();
    // Symbols meet lines on whole pixels: positions go through the device, except into a metafile, which
    // has no pixels of its own.
    const bool throughDevice = !field.pass.Metafile();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        ResultNode& node = nodes[i];
        if (node.number == 0) continue;
        vh::Point p = field.toPage(node.x, node.y);
        if (throughDevice) p = dc.DPtoLP(dc.LPtoDP(p));
        node.pageX = p.x;
        node.pageY = p.y;
        positions[i] = p;
        used[i] = 1;
    }
    field.pass.PlaceNodes(std::move(positions), used);
}

bool SegmentMeetsClip(const DrawingPass& pass, vh::Point a, vh::Point b) {
    if (pass.InsideClip(a) || pass.InsideClip(b)) return true;
    return pass.BoxMeetsClip(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace vh::contourcore
