/*
 * Turns mouse clicks into points and polylines in the running problem's tables. A button release
 * passes the pointer's world position to PointAt, which finds or makes a point; the polyline tool
 * then adds that point's number to the line being drawn. The line is created at its first click
 * and checked when the mode ends. Changes to the tables mark the problem as modified and repaint
 * the drawing.
 */
#include "tests/definecore/product/geometryshaped/geometry_tools.h"

#include <cmath>
#include <memory>

#include "definecore/attributes/drawing_repaint.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/page/page_state.h"
#include "tests/definecore/product/geometryshaped/geometry_tables.h"

namespace vh::geometryfixture {

namespace {

// The polyline being drawn: 0 before its first click.
struct PolylineDrawing {
    int number = 0;
};

void Changed() {
    vh::definecore::g_modified = 1;
    vh::definecore::RepaintDrawing();
}

// The polyline's next point; a click on the point it ends at adds nothing.
void AddToPolyline(PolylineDrawing& drawing, int point) {
    GeometryTables* tables = ActiveGeometryTables();
    if (!tables || point == 0) return;
    // Starts a line at the first click, and also when the one being drawn has meanwhile gone from
    // the table.
    if (drawing.number == 0 || !tables->polylines.InUse(drawing.number)) {
        GeometryPolyline line;
        line.number = tables->polylines.FirstFreeNumber();
        drawing.number = tables->polylines.AddInFirstFreeSlot(line);
        if (drawing.number == 0) return;
    }
    GeometryPolyline& line = tables->polylines.Slot(drawing.number);
    // Only a repeat of the last point is dropped, so a line may return to its first point and
    // close: 1 3 4 1 is kept.
    if (line.points.empty() || line.points.back() != point) line.points.push_back(point);
    Changed();
}

// A polyline left with fewer than two points when its mode ends is no polyline.
void EndPolyline(PolylineDrawing& drawing) {
    GeometryTables* tables = ActiveGeometryTables();
    // A line clicked twice on one point holds one number and is deleted here, which frees its own
    // number for the next line.
    if (tables && tables->polylines.InUse(drawing.number) &&
        tables->polylines.Slot(drawing.number).points.size() < 2)
        tables->polylines.Delete(drawing.number);
    drawing.number = 0;
}

}  // namespace

int PointAt(float x, float y) {
    GeometryTables* tables = ActiveGeometryTables();
    if (!tables) return 0;
    // The first match in slot order wins, not the nearest, and the tolerance is a box: x and y are
    // tested separately.
    for (const GeometryPoint& p : tables->points.Slots())
        if (p.number != 0 && std::fabs(p.x - x) <= vh::framework::g_pickTolerance[0] &&
            std::fabs(p.y - y) <= vh::framework::g_pickTolerance[1])
            return p.number;
    GeometryPoint point;
    point.number = tables->points.FirstFreeNumber();
    point.x = x;
    point.y = y;
    const int number = tables->points.AddInFirstFreeSlot(point);
    // Taking an existing point changes nothing, so only a new one marks the problem as modified.
    if (number != 0) Changed();
    return number;
}

void RegisterGeometryTools() {
    using vh::framework::g_pointerWorld;
    vh::framework::ModeTool points;
    points.promptId = kPromptDrawPoints;
    points.buttonUp = [] {
        PointAt(static_cast<float>(g_pointerWorld[0]), static_cast<float>(g_pointerWorld[1]));
    };
    vh::framework::RegisterModeTool(kModeDrawPoints, std::move(points));

    // Both callbacks outlive this function and must see the same line number, so they share it.
    auto drawing = std::make_shared<PolylineDrawing>();
    vh::framework::ModeTool polyline;
    polyline.promptId = kPromptDrawPolyline;
    polyline.buttonUp = [drawing] {
        AddToPolyline(*drawing,
                      PointAt(static_cast<float>(g_pointerWorld[0]), static_cast<float>(g_pointerWorld[1])));
    };
    polyline.end = [drawing] {
        EndPolyline(*drawing);
        vh::definecore::RepaintDrawing();
        return false;
    };
    vh::framework::RegisterModeTool(kModeDrawPolyline, std::move(polyline));
}

}  // namespace vh::geometryfixture
