/*
 * Keeps each used node's view position in its record and computes it again only when something it
 * depends on has changed. A key taken from the drawing generation, the node table, the device
 * context and the view's globals is stored once all positions are written, and compared before
 * they are used. Picking refreshes the positions through a conversion context, while the view's
 * paint either reuses them or stores them itself. Other outputs compute their own positions and
 * touch neither the records nor the key.
 */
#include "definecore/meshtools/node_page_positions.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/document/drawing_generation.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"
#include "framework/view/drawing_pass.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

// Everything a cached position depends on.
struct PositionKey {
    std::uint64_t generation = 0;
    // The address changes when the vector reallocates, so a regrown table does not pass for the
    // old one.
    const NodeRecord* table = nullptr;
    int nodeCount = 0;
    vh::Mapping mapping;
    int dpiX = 0;
    int dpiY = 0;
    float worldOffset[2] = {0, 0};
    float zoom = 0;
    float scales[2] = {0, 0};
    int engineeringUnits = 0;
    int scrollPosition[2] = {0, 0};
    int pageHeightLogical = 0;
    // Compares every field exactly, floats included. A new field joins the comparison by itself
    // but must also be filled in KeyFor.
    friend bool operator==(const PositionKey&, const PositionKey&) = default;
};

// Generation 0 is never current, so nothing is trusted before the first computation.
PositionKey g_storedKey;

// Reads the live globals at the moment of the call, so a key describes the view as it is now.
PositionKey KeyFor(const vh::DeviceContext& dc) {
    PositionKey key;
    key.generation = DrawingGeneration();
    key.table = g_nodes.Slots().data();
    key.nodeCount = g_nodes.Count();
    key.mapping = dc.State().mapping;
    key.dpiX = dc.Device().dpiX;
    key.dpiY = dc.Device().dpiY;
    key.worldOffset[0] = g_worldOffset[0];
    key.worldOffset[1] = g_worldOffset[1];
    key.zoom = g_zoom;
    key.scales[0] = g_horizontalScale;
    key.scales[1] = g_verticalScale;
    key.engineeringUnits = g_engineeringUnits;
    key.scrollPosition[0] = g_scrollPosition[0];
    key.scrollPosition[1] = g_scrollPosition[1];
    key.pageHeightLogical = g_pageSizeLogical[1];
    return key;
}

}  // namespace

vh::Point ViewPositionOnDevice(const vh::DeviceContext& dc, float x, float y) {
    // The trip to device units and back rounds to a whole pixel, so the result is the logical
    // point of the pixel the node is drawn on.
    return dc.DPtoLP(dc.LPtoDP(WorldToPage(x, y, 1)));
}

bool NodePagePositionsCurrentFor(const vh::DeviceContext& dc) {
    return g_storedKey.generation != 0 && g_storedKey == KeyFor(dc);
}

void MarkNodePagePositionsStored(const vh::DeviceContext& dc) {
    // Call this only after every used slot has been written for this context, because the key
    // vouches for the whole table.
    g_storedKey = KeyFor(dc);
}

void RefreshNodePagePositions() {
    const auto dc = ViewConversionDc(true);
    if (NodePagePositionsCurrentFor(*dc)) return;
    for (NodeRecord& node : g_nodes.Slots()) {
        // Free slots have number 0 and keep whatever position they hold.
        if (node.number == 0) continue;
        const vh::Point page = ViewPositionOnDevice(*dc, node.x, node.y);
        node.pageX = page.x;
        node.pageY = page.y;
    }
    MarkNodePagePositionsStored(*dc);
}

int PickNearestNode(double x, double y) {
    RefreshNodePagePositions();
    // Refreshing first makes the search independent of the last paint. The result indexes the
    // slots from 0, while node numbers count from 1.
    return FindNearestNode(g_nodes.Slots(), x, y);
}

void PlaceProblemNodes(vh::framework::DrawingPass& pass) {
    std::vector<NodeRecord>& nodes = g_nodes.Slots();
    // Both arrays have one entry per slot, free ones included, so a slot's index serves for all
    // three.
    std::vector<vh::Point> positions(nodes.size(), vh::Point{});
    std::vector<std::uint8_t> used(nodes.size(), 0);
    if (!nodes.empty()) {
        vh::DeviceContext& dc = pass.Dc();
        // The view's positions are kept in the records for picking; other outputs leave them alone.
        const bool onView = pass.ViewForm() != 0;
        // Other outputs have their own transform, so the kept positions can be reused on the view
        // alone.
        const bool reuse = onView && NodePagePositionsCurrentFor(dc);
        if (reuse) {
            for (std::size_t i = 0; i < nodes.size(); ++i)
                positions[i] = vh::Point{nodes[i].pageX, nodes[i].pageY};
        } else if (onView) {
            for (std::size_t i = 0; i < nodes.size(); ++i) {
                NodeRecord& node = nodes[i];
                // A free slot keeps the zero point the vector was filled with. It is marked unused
                // below.
                if (node.number == 0) continue;
                positions[i] = ViewPositionOnDevice(dc, node.x, node.y);
                node.pageX = positions[i].x;
                node.pageY = positions[i].y;
            }
        } else {
            // unused slots are placed too: cheaper than asking, and never looked at
            const WorldToPageMapping toPage(0);
            for (std::size_t i = 0; i < nodes.size(); ++i) positions[i] = toPage(nodes[i].x, nodes[i].y);
        }
        // Marked after the loop, when all records hold the new positions. The next pick then finds
        // them current.
        if (onView && !reuse) MarkNodePagePositionsStored(dc);
        for (std::size_t i = 0; i < nodes.size(); ++i) used[i] = nodes[i].number != 0 ? 1 : 0;
    }
    pass.PlaceNodes(std::move(positions), used);
}

}  // namespace vh::definecore
