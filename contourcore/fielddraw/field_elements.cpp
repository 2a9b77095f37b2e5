/*
 * Draws the elements in table order, each with its fill, infinite hatch, outline and number as the
 * view settings ask. The settings are read once into a style; an element that passes the view test
 * then has its outline built, and the same points serve the fill, the hatch and the polyline. In
 * the element information mode the fill goes cell by cell over the integration regions instead,
 * with highlighted cells hatched. Corner positions come from the drawing pass, so an element with
 * a corner not placed there is skipped.
 */
#include <algorithm>
#include <vector>

#include "contourcore/fielddraw/field_drawing.h"
#include "contourcore/fielddraw/field_layers.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/location/element_location.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "framework/app/mode_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/view/element_outline.h"
#include "platform/base/format.h"

using vh::framework::kBlack;
using vh::framework::kBlue;
using vh::framework::kLightGrey;

namespace vh::contourcore {

namespace {

constexpr int kCornerSlots = 4;

struct ElementStyle {
    bool colours = false;
    bool infinite = false;
    bool outlines = false;
    bool numbers = false;
    bool cells = false;  // the element information view: integration-region cells
    int numberHalfHeight = 0;
};

// The fourth node is 0 for a triangle, so loops over the corners stop at 3 and never look up node
// 0.
int CornerCount(const ResultElement& element) {
    return element.nodes[3] != 0 ? 4 : 3;
}

// A corner in view, or else the box of the corners meeting the clip rectangle. False when a corner names
// no node.
bool ElementShown(const DrawingPass& pass, const ResultElement& element) {
    const int corners = CornerCount(element);
    // Starts with every side set and keeps only the sides that all corners lie beyond. Corners all
    // beyond the left leave that side set, and the element is out of view unless one of them is
    // marked. Some beyond the left and the others beyond the right leave 0, so an element spanning
    // the rectangle is still drawn.
    unsigned beyond = DrawingPass::kEverySide;
    bool marked = false;
    for (int c = 0; c < corners; ++c) {
        const int corner = element.nodes[c];
        if (!pass.IsPlacedNode(corner)) return false;
        marked = marked || pass.NodeMarked(corner);
        beyond &= pass.SidesBeyond(corner);
    }
    return marked || beyond == 0;
}

// The element's outline closed by its first point again: the outlines are drawn as polylines.
void BuildOutline(const DrawingPass& pass, const ResultElement& element, std::vector<vh::Point>& outline) {
    vh::framework::BuildElementOutline(pass, element.nodes, outline);
    outline.push_back(outline.front());
}

const ResultMaterial* MaterialOf(const ResultElement& element) {
    const std::vector<ResultMaterial>& materials = g_resultProblem.materials;
    if (element.material == 0 || element.material > materials.size()) return nullptr;
    return &materials[element.material - 1u];
}

// Ground not there at the step shown (excavated, or filled later) keeps its outline but is greyed like
// ground without a model, so that it reads apart from the ground carrying the step.
vh::ColorRef FillColour(const ResultElement& element) {
    // A material number that names no slot gives nullptr here, and the element takes the same
    // grey.
    const ResultMaterial* material = MaterialOf(element);
    return material && material->model != 0 && element.absent == 0 ? material->colour : kLightGrey;
}

void FillCell(DrawingPass& pass, const vh::Point* points, int count, bool colours, vh::ColorRef fill,
              bool highlighted) {
    vh::DeviceContext& dc = pass.Dc();
    pass.UsePen(vh::Pen{PS_NULL, 0, kBlack});
    if (colours) {
        pass.UseBrush(vh::Brush{BS_SOLID, fill, HS_HORIZONTAL, {}});
        dc.Polygon(points, count);
    }
    // The hatch goes over the colour and does not depend on it, so a highlighted cell shows even
    // while material colours are off.
    if (highlighted) {
        pass.UseBrush(vh::Brush{BS_HATCHED, kBlack, HS_BDIAGONAL, {}});
        dc.Polygon(points, count);
    }
}

void DrawRegionCells(FieldPass& field, std::size_t slot, const ResultElement& element,
                     const ElementStyle& style) {
    const ResultProblem& p = g_resultProblem;
    const vh::ColorRef fill = FillColour(element);
    const ResultFieldTables& tables = FieldOf(p);
    // Highlights and outlines are found by the element's slot. Either table may be shorter than
    // the element list: without a highlight record no cell is lit.
    const ElementHighlightRecord* highlight =
        slot < tables.regionHighlights.size() ? &tables.regionHighlights[slot] : nullptr;
    auto lit = [&](int cell) { return highlight && highlight->regionHighlighted[cell] != 0; };
    // Order 1 is a single cell over the first three nodes, lit by highlight 0, and needs no stored
    // region outline. An element without an outline record takes the same path.
    if (element.integrationOrder == 1 || slot >= tables.regionOutlines.size()) {
        vh::Point corners[3];
        for (int c = 0; c < 3; ++c) corners[c] = field.pass.NodePosition(element.nodes[c]);
        FillCell(field.pass, corners, 3, style.colours, fill, lit(0));
        return;
    }
    const IntegrationRegionOutline& outline = tables.regionOutlines[slot];
    int cells[9][4];
    int perCell = 4;
    // An order that has no cells gives 0, and nothing is filled.
    const int count = RegionCells(element.integrationOrder, cells, perCell);
    for (int c = 0; c < count; ++c) {
        vh::Point points[4];
        for (int k = 0; k < perCell; ++k)
            points[k] = field.toPage(outline.x[cells[c][k]], outline.y[cells[c][k]]);
        FillCell(field.pass, points, perCell, style.colours, fill, lit(c));
    }
}

}  // namespace

int RegionCells(int order, int cells[9][4], int& cornersPerCell) {
    cornersPerCell = 4;
    // Each cell runs from its corner over one mid-side and the centroid to the other mid-side:
    // cell 0 is corner 0, mid-side 4, centroid 3, mid-side 6.
    if (order == 3) {
        // corners 0-2, centroid 3, mid-sides 4-6 of sides 1-2, 2-3, 3-1
        const int quads[3][4] = {{0, 4, 3, 6}, {1, 5, 3, 4}, {2, 6, 3, 5}};
        for (int c = 0; c < 3; ++c) std::copy(quads[c], quads[c] + 4, cells[c]);
        return 3;
    }
    // n is the number of outline points along one side. Order 4 has 3 by 3 points and so 2 by 2
    // cells; order 9 has 4 by 4 points and 3 by 3 cells, which fills all 9 rows of the array.
    const int n = order == 4 ? 3 : order == 9 ? 4 : 0;
    if (n == 0) return 0;
    int count = 0;
    for (int row = 0; row < n - 1; ++row)
        for (int col = 0; col < n - 1; ++col) {
            // Points are numbered row by row. With n = 3, row 1 and column 0 give k = 3 and the
            // cell 3, 4, 7, 6: the order goes round the cell, as a polygon needs, instead of
            // crossing it.
            const int k = row * n + col;
            const int quad[4] = {k, k + 1, k + n + 1, k + n};
            std::copy(quad, quad + 4, cells[count++]);
        }
    return count;
}

void DrawFieldElements(FieldPass& field) {
    ElementStyle style;
    style.colours = IsResultViewShown(kResultViewMaterialColours);
    style.infinite = IsResultViewShown(kResultViewInfiniteSymbols);
    style.outlines = IsResultViewShown(kResultViewElements);
    style.numbers = IsResultViewShown(kResultViewElementNumbers);
    style.cells = vh::framework::g_currentMode == kModeElementInformation;

    DrawingPass& pass = field.pass;
    vh::DeviceContext& dc = pass.Dc();
    dc.SetTextColor(field.Coloured(kBlue));
    if (style.numbers) {
        pass.UseFont(pass.NumberFont(vh::framework::g_fontSizes[vh::framework::kElementNumberFontSize]));
        // Numbers are aligned by their top edge, so each is shifted by half the text height to sit
        // centred on the centroid.
        style.numberHalfHeight = dc.GetTextExtent("0").cy / 2;
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.SetBkMode(TRANSPARENT);
    }
    const vh::Pen noBorder{PS_NULL, 0, kBlack};
    const vh::Brush hollow{BS_NULL, kBlack, HS_HORIZONTAL, {}};
    std::vector<vh::Point> outline;
    outline.reserve(2 * kCornerSlots + 1);
    const std::vector<ResultElement>& elements = g_resultProblem.elements;
    for (std::size_t slot = 0; slot < elements.size(); ++slot) {
        const ResultElement& element = elements[slot];
        // A record with number 0 is skipped but keeps its slot, because the region tables are
        // indexed by slot and the number drawn is slot + 1.
        if (element.number == 0 || !ElementShown(pass, element)) continue;
        BuildOutline(pass, element, outline);
        const int count = static_cast<int>(outline.size());
        if (style.cells)
            DrawRegionCells(field, slot, element, style);
        else if (style.colours) {
            pass.UsePen(noBorder);
            pass.UseBrush(vh::Brush{BS_SOLID, FillColour(element), HS_HORIZONTAL, {}});
            dc.Polygon(outline.data(), count);
        }
        // The hatch and the outline follow the fill, which would otherwise cover them.
        if (style.infinite)
            vh::framework::HatchInfiniteElement(pass, outline, element.xInfinity, element.yInfinity);
        if (style.outlines) {
            pass.UsePen(vh::Pen{PS_SOLID, 1, kBlack});
            dc.Polyline(outline.data(), count);
        }
        if (style.numbers) {
            float x = 0, y = 0;
            // Without a centroid only the number is left out, since it is the last step of the
            // loop. A step added below it would be skipped as well.
            if (!GetResultElementCentroid(static_cast<int>(slot) + 1, x, y)) continue;
            const vh::Point centre = field.toPage(x, y);
            dc.TextOut(centre.x, centre.y + style.numberHalfHeight,
                       vh::DecimalText(static_cast<int>(slot) + 1).View());
        }
    }
    // Leaves a hollow brush selected, so that a later shape drawn without choosing a brush is not
    // filled with the last element's colour.
    pass.UseBrush(hollow);
    dc.SetTextColor(kBlack);
}

}  // namespace vh::contourcore
