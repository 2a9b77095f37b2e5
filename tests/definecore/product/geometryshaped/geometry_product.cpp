/*
 * Plugs a product made of points and polylines into the shared program through its traits and
 * hooks. The traits create its tables, pass file work on to the data file functions and draw the
 * problem; the hooks supply the extents, the page fit and the visibility test. Drawing, extents
 * and visibility look up the active tables at each call and treat their absence as nothing to
 * show. One static array holds the view flags, so the view flag table and the drawing file work on
 * the same values.
 */
#include "tests/definecore/product/geometryshaped/geometry_product.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_fit.h"
#include "framework/page/page_state.h"
#include "platform/base/format.h"
#include "platform/gdi/device_context.h"
#include "tests/definecore/product/geometryshaped/geometry_data_file.h"
#include "tests/definecore/product/geometryshaped/geometry_tables.h"
#include "tests/definecore/product/geometryshaped/geometry_tools.h"

namespace vh::geometryfixture {

namespace {

std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};

// The product keeps no functions in its file: no section of the keyword is found in it, and one found
// in another product's file is refused.
int ReadNoFunctions(vh::framework::FileReader&, std::string&, int,
                    vh::framework::ProblemTable<vh::definecore::FunctionRecord>&, int, float) {
    return 0;
}

// Widens the box it is given rather than starting a new one, so the caller sets the start values.
// Points (2, 3) and (5, 1) turn an inverted box into 2, 1, 5, 3: lowest x and y, then highest.
void CollectExtents(float box[4]) {
    const GeometryTables* tables = ActiveGeometryTables();
    if (!tables) return;
    for (const GeometryPoint& p : tables->points.Slots()) {
        if (p.number == 0) continue;
        box[0] = std::min(box[0], p.x);
        box[1] = std::min(box[1], p.y);
        box[2] = std::max(box[2], p.x);
        box[3] = std::max(box[3], p.y);
    }
}

bool AnyPointShown() {
    const GeometryTables* tables = ActiveGeometryTables();
    return tables && vh::definecore::ViewFlagShown(kViewPoints) &&
           std::any_of(tables->points.Slots().begin(), tables->points.Slots().end(),
                       [](const GeometryPoint& p) { return p.number != 0; });
}

}  // namespace

int GeometryTraits::MakeProductTables(vh::definecore::ClonedPart<vh::definecore::ProductTables>& tables) {
    tables.reset(std::make_unique<GeometryTables>());
    return 1;
}

int GeometryTraits::WriteDataFile(vh::framework::FileWriter& file) {
    return WriteGeometryDataFile(file);
}

int GeometryTraits::ReadDataFile(vh::framework::FileReader& file, std::string& line) {
    return ReadGeometryDataFile(file, line);
}

vh::framework::ViewFlagTable GeometryTraits::ViewFlags() {
    return vh::framework::ViewFlagTable(g_viewFlags, kViewFlagCount,
                                        {kViewAxes, kViewPictures, kViewSketchObjects});
}

vh::framework::DrawingViewFlags GeometryTraits::DrawingFileViewFlags() const {
    return {g_viewFlags, kViewFlagCount, {kViewPolylineNumbers}};
}

// Polylines as lines through their points, points as small squares, numbers beside them.
void GeometryTraits::DrawProblem(vh::DeviceContext& dc, const vh::Rect&, int viewFlag) {
    const GeometryTables* tables = ActiveGeometryTables();
    if (!tables) return;
    const vh::framework::WorldToPageMapping toPage(viewFlag);
    // Slot is read without asking whether the point is in use, so callers check the number first.
    const auto at = [&](std::int32_t number) {
        const GeometryPoint& p = tables->points.Slot(number);
        return toPage(p.x, p.y);
    };
    if (vh::definecore::ViewFlagShown(kViewPolylines)) {
        for (const GeometryPolyline& line : tables->polylines.Slots()) {
            if (line.number == 0) continue;
            // Only points still in use are joined: with 2 deleted, a line through 1, 2, 3 runs
            // straight from 1 to 3. With one point left there is no line to draw, but the
            // polyline's number can still appear at it.
            std::vector<vh::Point> points;
            for (std::int32_t p : line.points)
                if (tables->points.InUse(p)) points.push_back(at(p));
            if (points.size() > 1) dc.Polyline(points.data(), static_cast<int>(points.size()));
            if (!points.empty() && vh::definecore::ViewFlagShown(kViewPolylineNumbers))
                dc.TextOut(points.front().x, points.front().y, vh::Format("L%d", line.number));
        }
    }
    // Leaving here also drops the point numbers, which are shown only together with the points.
    if (!vh::definecore::ViewFlagShown(kViewPoints)) return;
    constexpr int kHalf = 10;  // 1 mm
    for (const GeometryPoint& p : tables->points.Slots()) {
        if (p.number == 0) continue;
        const vh::Point c = at(p.number);
        // For a centre at x = 100 the square reaches from 90 to 110.
        dc.Rectangle(c.x - kHalf, c.y - kHalf, c.x + kHalf, c.y + kHalf);
        if (vh::definecore::ViewFlagShown(kViewPointNumbers))
            dc.TextOut(c.x + kHalf, c.y + kHalf, vh::Format("%d", p.number));
    }
}

void GeometryProduct::RegisterModes() {
    RegisterGeometryTools();
}

vh::definecore::DefineProductHooks GeometryProduct::Hooks() {
    vh::definecore::DefineProductHooks hooks;
    // The fixture takes no other product's files.
    hooks.readImportedFile = [](vh::framework::FileReader&, std::string&, int) { return 0; };
    hooks.functionSections.read = ReadNoFunctions;
    hooks.functionSections.keywords[0] = "FUNCTION";
    hooks.objectsExtents = CollectExtents;
    // The page of a file opened without its drawing is fitted to the points.
    hooks.fitPageToProblem = [] {
        // The box starts inverted, so the first point sets all four sides. If none is in use it
        // stays inverted and the hook returns 0; a single point gives equal sides, which pass the
        // test.
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        CollectExtents(box);
        if (box[0] > box[2]) return 0;
        return vh::framework::FitPageToMesh(vh::framework::kUnitsMetres, box[0], box[1], box[2], box[3]);
    };
    hooks.informationPage = [](int, int) { return vh::framework::InformationPage{}; };
    hooks.furtherTables = vh::definecore::NoFurtherObjectTables();
    // Has to follow the line above, which assigns the whole set and would otherwise overwrite this
    // entry.
    hooks.furtherTables.anyVisible = AnyPointShown;
    return hooks;
}

}  // namespace vh::geometryfixture
