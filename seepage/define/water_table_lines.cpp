#include "seepage/define/water_table_lines.h"

#include "definecore/attributes/polyline_table_ops.h"
#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "seepage/define/problem/water_table_records.h"

using namespace vh::definecore;

namespace vh::seepage {

PolylineToolState g_waterTableTool;
float g_pendingWaterTableHead = 1.0f;

namespace {

constexpr int kWaterTableLine = 1;
// The limit itself still counts as a hit: offsets of 12 and 16 give 144 + 256 = 400 and are
// accepted, while 12 and 17 give 433 and are not.
constexpr long long kNearestSegmentLimit = 400;  // squared page units: 20 units

void TakePendingHead(WaterTableLineRecord& line) {
    line.maxNegativePressureHead = g_pendingWaterTableHead;
}

}  // namespace

// Resets only the tool and the pending head; the stored lines are left alone.
void ResetWaterTableTool() {
    g_waterTableTool = PolylineToolState{};
    g_pendingWaterTableHead = 1.0f;
}

int AddWaterTablePoint(double x, double y, vh::Point* page) {
    g_waterTableTool.currentNumber = kWaterTableLine;
    return polyline::AddPoint<WaterTableLineRecord>(g_waterTableLines, g_waterTableTool, x, y, page,
                                                    TakePendingHead);
}

bool ContinueWaterTable() {
    return polyline::Continue(g_waterTableLines, g_waterTableTool, kWaterTableLine);
}

std::vector<Vertex> WaterTableVertices() {
    return polyline::VerticesOf(g_waterTableLines, kWaterTableLine);
}

int StoreWaterTableVertices(const std::vector<Vertex>& vertices) {
    // Read before storing, because storing may delete or rebuild the line and lose its head.
    const float head = WaterTableHead();
    if (!polyline::StoreVertices(g_waterTableLines, kWaterTableLine, vertices)) return 0;
    // Puts the head back in the line and in the pending value, so even after an empty list has
    // deleted the line, the next one drawn takes the same head.
    SetWaterTableHead(head);
    g_modified = 1;
    return 1;
}

float WaterTableHead() {
    const WaterTableLineRecord* line = g_waterTableLines.Find(kWaterTableLine);
    return line ? line->maxNegativePressureHead : g_pendingWaterTableHead;
}

void SetWaterTableHead(float head) {
    // The pending value is updated even when the line exists, so the two agree if the line is
    // later deleted.
    g_pendingWaterTableHead = head;
    if (WaterTableLineRecord* line = g_waterTableLines.Find(kWaterTableLine))
        line->maxNegativePressureHead = head;
}

bool GetWaterTableLineBounds(int number, int kind, vh::Rect* rect, float world[4]) {
    return polyline::Bounds(g_waterTableLines, number, kind, 0, rect, world);
}

// The kind decides which output is filled, so the other pointer can be null here and in the world
// version.
bool GetWaterTablePageRect(int number, vh::Rect* page) {
    return GetWaterTableLineBounds(number, kBoundsPage, page, nullptr);
}

bool GetWaterTableWorldRect(int number, float world[4]) {
    return GetWaterTableLineBounds(number, kBoundsWorld, nullptr, world);
}

// Distances are compared on the page, so the reach of a click is the same at any zoom. Use the
// indexes only when the result is 1, since a segment beyond the limit may already have written
// them.
int FindNearestWaterTableSegment(double* x, double* y, int* lineIndex, int* segmentIndex) {
    if (g_waterTableLines.Count() == 0) return -1;
    const vh::Point p = vh::framework::WorldToPage(static_cast<float>(*x), static_cast<float>(*y), 1);
    long long best = 2000000000;
    bool found = false;
    vh::Point bestFoot;
    for (int l = 0; l < g_waterTableLines.Count(); ++l) {
        const WaterTableLineRecord& line = g_waterTableLines.Slots()[static_cast<std::size_t>(l)];
        // Number 0 marks a slot not in use.
        if (line.number == 0) continue;
        for (int s = 0; s < line.SegmentCount(); ++s) {
            const LineSegment& seg = line.segments[static_cast<std::size_t>(s)];
            vh::Point foot;
            // A segment without a perpendicular foot for this point cannot be picked.
            if (!vh::framework::PerpendicularFoot(p, vh::framework::WorldToPage(seg.x1, seg.y1, 1),
                                                  vh::framework::WorldToPage(seg.x2, seg.y2, 1), &foot))
                continue;
            const long long dx = p.x - foot.x, dy = p.y - foot.y;
            // Strictly less, so of two equally near segments the first one found wins.
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                found = true;
                bestFoot = foot;
                *lineIndex = l;
                *segmentIndex = s;
            }
        }
    }
    if (!found || best > kNearestSegmentLimit) return 0;
    // The point is changed only on a hit; after 0 or -1 the caller still has its own coordinates.
    vh::framework::PageToWorld(bestFoot.x, bestFoot.y, x, y, 1);
    vh::framework::MoveCursorToPagePoint(bestFoot);
    return 1;
}

}  // namespace vh::seepage
