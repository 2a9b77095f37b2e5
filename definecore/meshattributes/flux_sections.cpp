/*
 * Binds the shared polyline operations to the flux-section table and to the state of its drawing
 * tool. Adding points and continuing a section both work on that tool state, so continuing a
 * section sets where the next added point connects. Storing, listing and bounds work on the table
 * by section number alone.
 */
#include "definecore/meshattributes/flux_sections.h"

#include "definecore/attributes/polyline_table_ops.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/sketch/nearest_segment.h"

namespace vh::definecore {

PolylineToolState g_fluxSectionTool;

namespace {

constexpr int kFluxSectionPageMargin = 25;

}  // namespace

void ResetFluxSectionTool() {
    g_fluxSectionTool = PolylineToolState{};
}

int AddFluxSectionPoint(double x, double y, vh::Point* page) {
    return polyline::AddPoint<FluxSectionRecord>(g_fluxSections, g_fluxSectionTool, x, y, page, nullptr);
}

bool ContinueFluxSection(int number) {
    return polyline::Continue(g_fluxSections, g_fluxSectionTool, number);
}

std::vector<Vertex> FluxSectionVertices(int number) {
    return polyline::VerticesOf(g_fluxSections, number);
}

int StoreFluxSectionVertices(int number, const std::vector<Vertex>& vertices) {
    // The number is checked before the shared code sees it, so a refused one leaves the table
    // untouched.
    if (!IsStorablePolylineNumber(number)) {
        ReportNotEnoughMemory();
        return 0;
    }
    return polyline::StoreVertices(g_fluxSections, number, vertices);
}

bool GetFluxSectionBounds(int number, int kind, vh::Rect* rect, float world[4]) {
    return polyline::Bounds(g_fluxSections, number, kind, kFluxSectionPageMargin, rect, world);
}

bool GetFluxSectionPageRect(int number, vh::Rect* page) {
    // The kind selects which output is filled, so the other pointer can be null; the world form
    // below mirrors this.
    return GetFluxSectionBounds(number, kBoundsPage, page, nullptr);
}

bool GetFluxSectionWorldRect(int number, float world[4]) {
    return GetFluxSectionBounds(number, kBoundsWorld, nullptr, world);
}

int FindNearestFluxSectionSegment(double* x, double* y, int* section, int* segment) {
    // Returning before the search keeps the caller's point, section and segment as they were.
    if (g_fluxSections.Count() == 0) return -1;
    return vh::framework::FindNearestSegment(g_fluxSections.Slots(), x, y, section, segment);
}

}  // namespace vh::definecore
