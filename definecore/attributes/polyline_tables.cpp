#include "definecore/attributes/polyline_tables.h"

#include <algorithm>
#include <new>

#include "definecore/problem/problem_state.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"

namespace vh::definecore {

PolylineToolState g_fluxSectionTool;
PolylineToolState g_waterTableTool;
float g_pendingWaterTableHead = 1.0f;

namespace {

constexpr int kWaterTableLine = 1;
constexpr int kFluxSectionPageMargin = 25;
constexpr long long kNearestSegmentLimit = 400;  // squared page units: 20 units

// Grows the table to at least `number` slots (new slots free). False after "Not enough memory available."
template <class Record>
bool GrowTo(ProblemTable<Record>& table, int number) {
    if (number <= table.Count()) return true;
    if (!IsStorablePolylineNumber(number)) {
        ReportNotEnoughMemory();
        return false;
    }
    try {
        table.Slots().resize(static_cast<std::size_t>(number));
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return false;
    }
    return true;
}

template <class Record>
int AddPoint(ProblemTable<Record>& table, PolylineToolState& tool, double x, double y, vh::Point* page,
             void (*initialise)(Record&)) {
    if (vh::framework::g_gridSnap) vh::framework::SnapToGrid(&x, &y, 1);
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (page) *page = vh::framework::WorldToPage(fx, fy, 1);
    if (tool.pointCount == 0) {
        tool.previousX = fx;
        tool.previousY = fy;
        tool.pointCount = 1;
        return 1;
    }
    if (tool.currentNumber == 0) tool.currentNumber = 1;
    const int number = tool.currentNumber;
    if (!GrowTo(table, number)) return 0;
    Record& record = table.Slot(number);
    try {
        record.segments.push_back(LineSegment{tool.previousX, tool.previousY, fx, fy});
    } catch (const std::bad_alloc&) {
        // Slots grown for a section that did not come into being would be written as records.
        table.TrimFreeTail();
        ReportNotEnoughMemory();
        return 0;
    }
    if (record.number == 0) {
        record.number = number;
        if (initialise) initialise(record);
    }
    tool.previousX = fx;
    tool.previousY = fy;
    tool.pointCount = 2;
    g_modified = 1;
    return 1;
}

template <class Record>
bool Continue(const ProblemTable<Record>& table, PolylineToolState& tool, int number) {
    const Record* record = table.Find(number);
    if (!record || record->segments.empty()) return false;
    tool.previousX = record->segments.back().x2;
    tool.previousY = record->segments.back().y2;
    tool.pointCount = 1;
    return true;
}

template <class Record>
std::vector<Vertex> VerticesOf(const ProblemTable<Record>& table, int number) {
    std::vector<Vertex> vertices;
    const Record* record = table.Find(number);
    if (!record || record->segments.empty()) return vertices;
    for (const LineSegment& s : record->segments) vertices.push_back(Vertex{s.x1, s.y1});
    vertices.push_back(Vertex{record->segments.back().x2, record->segments.back().y2});
    return vertices;
}

template <class Record>
int StoreVertices(ProblemTable<Record>& table, int number, const std::vector<Vertex>& vertices) {
    if (vertices.empty()) {
        if (table.InUse(number)) table.Delete(number);
        return 1;
    }
    std::vector<LineSegment> segments;
    try {
        segments.reserve(vertices.size() - 1);
        for (std::size_t i = 1; i < vertices.size(); ++i)
            segments.push_back(
                LineSegment{vertices[i - 1].x, vertices[i - 1].y, vertices[i].x, vertices[i].y});
    } catch (const std::bad_alloc&) {
        ReportNotEnoughMemory();
        return 0;
    }
    if (!GrowTo(table, number)) return 0;
    Record& record = table.Slot(number);
    record.number = number;
    record.segments.swap(segments);
    g_modified = 1;
    return 1;
}

template <class Record>
bool WorldBounds(const ProblemTable<Record>& table, int number, float world[4]) {
    const Record* record = table.Find(number);
    if (!record) return false;
    float xMin = 3.4028235e38f, yMin = 3.4028235e38f, xMax = -3.4028235e38f, yMax = -3.4028235e38f;
    for (const LineSegment& s : record->segments) {
        xMin = std::min({xMin, s.x1, s.x2});
        xMax = std::max({xMax, s.x1, s.x2});
        yMin = std::min({yMin, s.y1, s.y2});
        yMax = std::max({yMax, s.y1, s.y2});
    }
    world[0] = xMin;
    world[1] = yMin;
    world[2] = xMax;
    world[3] = yMax;
    return true;
}

template <class Record>
bool Bounds(const ProblemTable<Record>& table, int number, int kind, int margin, vh::Rect* rect,
            float world[4]) {
    float w[4] = {};
    if (!WorldBounds(table, number, w)) return false;
    if (kind == kBoundsWorld) {
        if (world) std::copy(w, w + 4, world);
        return true;
    }
    const vh::Point a = vh::framework::WorldToPage(w[0], w[1], 1);
    const vh::Point b = vh::framework::WorldToPage(w[2], w[3], 1);
    vh::Rect page{std::min(a.x, b.x) - margin, std::max(a.y, b.y) + margin, std::max(a.x, b.x) + margin,
                  std::min(a.y, b.y) - margin};
    if (kind == kBoundsPage) {
        if (rect) *rect = page;
        return true;
    }
    const auto dc = vh::framework::ViewConversionDc(true);
    const vh::Point d1 = dc->LPtoDP(vh::Point{page.left, page.top});
    const vh::Point d2 = dc->LPtoDP(vh::Point{page.right, page.bottom});
    if (rect)
        *rect =
            vh::Rect{std::min(d1.x, d2.x), std::min(d1.y, d2.y), std::max(d1.x, d2.x), std::max(d1.y, d2.y)};
    return true;
}

void TakePendingHead(WaterTableLineRecord& line) {
    line.maxNegativePressureHead = g_pendingWaterTableHead;
}

}  // namespace

void ResetPolylineTools() {
    g_fluxSectionTool = PolylineToolState{};
    g_waterTableTool = PolylineToolState{};
    g_pendingWaterTableHead = 1.0f;
}

bool IsStorablePolylineNumber(long long number) {
    return number >= 1 && number <= kMaxGrowableSlots;
}

int AddFluxSectionPoint(double x, double y, vh::Point* page) {
    return AddPoint<FluxSectionRecord>(g_fluxSections, g_fluxSectionTool, x, y, page, nullptr);
}

int AddWaterTablePoint(double x, double y, vh::Point* page) {
    g_waterTableTool.currentNumber = kWaterTableLine;
    return AddPoint<WaterTableLineRecord>(g_waterTableLines, g_waterTableTool, x, y, page, TakePendingHead);
}

bool ContinueFluxSection(int number) {
    return Continue(g_fluxSections, g_fluxSectionTool, number);
}

bool ContinueWaterTable() {
    return Continue(g_waterTableLines, g_waterTableTool, kWaterTableLine);
}

std::vector<Vertex> FluxSectionVertices(int number) {
    return VerticesOf(g_fluxSections, number);
}

std::vector<Vertex> WaterTableVertices() {
    return VerticesOf(g_waterTableLines, kWaterTableLine);
}

int StoreFluxSectionVertices(int number, const std::vector<Vertex>& vertices) {
    if (!IsStorablePolylineNumber(number)) {
        ReportNotEnoughMemory();
        return 0;
    }
    return StoreVertices(g_fluxSections, number, vertices);
}

int StoreWaterTableVertices(const std::vector<Vertex>& vertices) {
    const float head = WaterTableHead();
    if (!StoreVertices(g_waterTableLines, kWaterTableLine, vertices)) return 0;
    SetWaterTableHead(head);
    g_modified = 1;
    return 1;
}

float WaterTableHead() {
    const WaterTableLineRecord* line = g_waterTableLines.Find(kWaterTableLine);
    return line ? line->maxNegativePressureHead : g_pendingWaterTableHead;
}

void SetWaterTableHead(float head) {
    g_pendingWaterTableHead = head;
    if (WaterTableLineRecord* line = g_waterTableLines.Find(kWaterTableLine))
        line->maxNegativePressureHead = head;
}

bool GetFluxSectionBounds(int number, int kind, vh::Rect* rect, float world[4]) {
    return Bounds(g_fluxSections, number, kind, kFluxSectionPageMargin, rect, world);
}

bool GetWaterTableLineBounds(int number, int kind, vh::Rect* rect, float world[4]) {
    return Bounds(g_waterTableLines, number, kind, 0, rect, world);
}

bool GetFluxSectionPageRect(int number, vh::Rect* page) {
    return GetFluxSectionBounds(number, kBoundsPage, page, nullptr);
}

bool GetFluxSectionWorldRect(int number, float world[4]) {
    return GetFluxSectionBounds(number, kBoundsWorld, nullptr, world);
}

bool GetWaterTablePageRect(int number, vh::Rect* page) {
    return GetWaterTableLineBounds(number, kBoundsPage, page, nullptr);
}

bool GetWaterTableWorldRect(int number, float world[4]) {
    return GetWaterTableLineBounds(number, kBoundsWorld, nullptr, world);
}

int FindNearestWaterTableSegment(double* x, double* y, int* lineIndex, int* segmentIndex) {
    if (g_waterTableLines.Count() == 0) return -1;
    const vh::Point p = vh::framework::WorldToPage(static_cast<float>(*x), static_cast<float>(*y), 1);
    long long best = 2000000000;
    bool found = false;
    vh::Point bestFoot;
    for (int l = 0; l < g_waterTableLines.Count(); ++l) {
        const WaterTableLineRecord& line = g_waterTableLines.Slots()[static_cast<std::size_t>(l)];
        if (line.number == 0) continue;
        for (int s = 0; s < line.SegmentCount(); ++s) {
            const LineSegment& seg = line.segments[static_cast<std::size_t>(s)];
            vh::Point foot;
            if (!vh::framework::PerpendicularFoot(p, vh::framework::WorldToPage(seg.x1, seg.y1, 1),
                                                  vh::framework::WorldToPage(seg.x2, seg.y2, 1), &foot))
                continue;
            const long long dx = p.x - foot.x, dy = p.y - foot.y;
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
    vh::framework::PageToWorld(bestFoot.x, bestFoot.y, x, y, 1);
    vh::framework::MoveCursorToPagePoint(bestFoot);
    return 1;
}

}  // namespace vh::definecore
