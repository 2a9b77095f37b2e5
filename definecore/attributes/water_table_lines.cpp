#include "definecore/attributes/water_table_lines.h"

#include <utility>

#include "definecore/attributes/polyline_table_ops.h"
#include "definecore/problem/problem_state.h"
#include "framework/sketch/nearest_segment.h"

namespace vh::definecore {

namespace {

constexpr int kWaterTableLine = 1;

struct WaterTableLinesState {
    WaterTableLinesSource source;
    PolylineToolState tool;
    // The maximum negative pressure head typed while line 1 does not exist yet; line 1 takes it when its
    // first segment is drawn.
    float pendingHead = 1.0f;
};

WaterTableLinesState g_state;

void TakePendingHead(WaterTableLineRecord& line) {
    line.maxNegativePressureHead = g_state.pendingHead;
}

}  // namespace

void BindWaterTableLines(WaterTableLinesSource source) {
    g_state.source = std::move(source);
}

WaterTableLines* BoundWaterTableLines() {
    return g_state.source ? g_state.source() : nullptr;
}

PolylineToolState& WaterTableTool() {
    return g_state.tool;
}

void ResetWaterTableTool() {
    g_state.tool = PolylineToolState{};
    g_state.pendingHead = 1.0f;
}

void StartWaterTableLineOne() {
    const WaterTableLines* lines = BoundWaterTableLines();
    if (!lines || !lines->InUse(kWaterTableLine)) g_state.pendingHead = 1.0f;
    g_state.tool.currentNumber = kWaterTableLine;
}

int AddWaterTablePoint(double x, double y, vh::Point* page) {
    WaterTableLines* lines = BoundWaterTableLines();
    if (!lines) return 0;
    g_state.tool.currentNumber = kWaterTableLine;
    return polyline::AddPoint<WaterTableLineRecord>(*lines, g_state.tool, x, y, page, TakePendingHead);
}

bool ContinueWaterTable() {
    const WaterTableLines* lines = BoundWaterTableLines();
    return lines && polyline::Continue(*lines, g_state.tool, kWaterTableLine);
}

std::vector<Vertex> WaterTableVertices() {
    const WaterTableLines* lines = BoundWaterTableLines();
    return lines ? polyline::VerticesOf(*lines, kWaterTableLine) : std::vector<Vertex>{};
}

int StoreWaterTableVertices(const std::vector<Vertex>& vertices) {
    WaterTableLines* lines = BoundWaterTableLines();
    if (!lines) return 0;
    const float head = WaterTableHead();
    if (!polyline::StoreVertices(*lines, kWaterTableLine, vertices)) return 0;
    SetWaterTableHead(head);
    g_modified = 1;
    return 1;
}

float WaterTableHead() {
    const WaterTableLines* lines = BoundWaterTableLines();
    const WaterTableLineRecord* line = lines ? lines->Find(kWaterTableLine) : nullptr;
    return line ? line->maxNegativePressureHead : g_state.pendingHead;
}

// The pending head is written even when the line exists, so the value outlives the line's
// deletion.
void SetWaterTableHead(float head) {
    g_state.pendingHead = head;
    WaterTableLines* lines = BoundWaterTableLines();
    if (WaterTableLineRecord* line = lines ? lines->Find(kWaterTableLine) : nullptr)
        line->maxNegativePressureHead = head;
}

bool GetWaterTableLineBounds(int number, int kind, vh::Rect* rect, float world[4]) {
    const WaterTableLines* lines = BoundWaterTableLines();
    return lines && polyline::Bounds(*lines, number, kind, 0, rect, world);
}

bool GetWaterTablePageRect(int number, vh::Rect* page) {
    return GetWaterTableLineBounds(number, kBoundsPage, page, nullptr);
}

bool GetWaterTableWorldRect(int number, float world[4]) {
    return GetWaterTableLineBounds(number, kBoundsWorld, nullptr, world);
}

// An empty table is answered here with -1; otherwise the search's own result is passed on
// unchanged.
int FindNearestWaterTableSegment(double* x, double* y, int* lineIndex, int* segmentIndex) {
    const WaterTableLines* lines = BoundWaterTableLines();
    if (!lines || lines->Count() == 0) return -1;
    return vh::framework::FindNearestSegment(lines->Slots(), x, y, lineIndex, segmentIndex);
}

}  // namespace vh::definecore
