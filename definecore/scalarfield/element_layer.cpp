/*
 * Draws the elements of the shared mesh table in a single pass, on the page or in the view.
 * FieldElementLayerStyle turns the view flags into a style, and DrawElementLayer applies it to
 * each element that ElementShown accepts. An element is painted from the bottom up: material fill,
 * selection hatch, the style's overlay, infinite-element hatch, outline and number. Because
 * elements are finished one after another, that order holds within an element and not across the
 * whole mesh.
 */
#include <algorithm>
#include <utility>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "definecore/scalarfield/field_drawing_layers.h"
#include "definecore/scalarfield/field_view_flags.h"
#include "framework/app/mode_state.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/view/element_outline.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kCornerSlots = 4;
constexpr vh::ColorRef kInformationHighlight = 0x020000FF;  // palette-relative red

// Whether the element can be seen: a corner marked, or the box of its outline meeting the clip rectangle.
// False when the element has fewer than three corners or a corner names no node.
bool ElementShown(const DrawingPass& pass, const ElementRecord& element) {
    // An empty fourth corner slot makes the element a triangle; the mid-side nodes start at slot 4
    // in either case.
    const int corners = element.nodes[3] != 0 ? 4 : 3;
    unsigned beyond = DrawingPass::kEverySide;
    bool marked = false;
    for (int c = 0; c < corners; ++c) {
        const int corner = element.nodes[c];
        if (!pass.IsPlacedNode(corner)) return false;
        marked = marked || pass.NodeMarked(corner);
        // Keeps only the sides that all points so far lie beyond. If one corner is beyond the left
        // and another beyond left and top, left remains and the element is hidden; one beyond the
        // left and one beyond the right leave 0, so it is drawn.
        beyond &= pass.SidesBeyond(corner);
    }
    if (marked) return true;
    // Mid-side nodes can reach further than the corners, so they may bring the box back into the
    // clip rectangle. Unlike a corner, a missing or unplaced one is merely skipped.
    for (int c = 0; c < corners; ++c) {
        const int mid = element.nodes[kCornerSlots + c];
        if (mid != 0 && pass.IsPlacedNode(mid)) beyond &= pass.SidesBeyond(mid);
    }
    return beyond == 0;
}

void DrawNumber(DrawingPass& pass, const ElementRecord& element, int numberHalfHeight,
                const std::function<std::string(const ElementRecord&)>& label) {
    float x = 0, y = 0;
    if (!ElementCentroid(element, g_nodes.Slots(), &x, &y)) return;
    // The text is aligned by its top edge, so the caller's half height is added to centre it on
    // the centroid where page y grows upward.
    const vh::Point centre = WorldToPage(x, y, pass.ViewForm());
    if (label)
        pass.Dc().TextOut(centre.x, centre.y + numberHalfHeight, label(element));
    else
        pass.Dc().TextOut(centre.x, centre.y + numberHalfHeight, vh::DecimalText(element.number).View());
}

}  // namespace

ElementLayerStyle FieldElementLayerStyle(const std::int32_t* flags,
                                         std::function<vh::ColorRef(const ElementRecord&)> fill) {
    using namespace fieldview;
    // The label and overlay are not set here; a caller that wants them adds them to the returned
    // style.
    ElementLayerStyle style;
    style.colours = flags[kViewMaterialColours] != 0;
    style.infinite = flags[kViewInfiniteElements] != 0;
    style.outlines = flags[kViewElements] != 0;
    style.numbers = flags[kViewElementNumbers] != 0;
    style.numberStep = flags[kViewElementNumberStep];
    style.fill = std::move(fill);
    return style;
}

void DrawElementLayer(DrawingPass& pass, const ElementLayerStyle& style) {
    // The step is a divisor below, so 0 or less becomes 1 and numbers every element. A step of 5
    // numbers elements 5, 10, 15 and so on.
    const int numberStep = std::max(1, style.numberStep);
    int numberHalfHeight = 0;
    vh::DeviceContext& dc = pass.Dc();
    if (style.numbers) {
        pass.UseFont(pass.NumberFont(vh::definecore::g_fontSizes[vh::definecore::kElementNumberFontSize]));
        // Measured after UseFont, since the height must be that of the number font.
        numberHalfHeight = dc.GetTextExtent("0").cy / 2;
        dc.SetTextColor(pass.Coloured(kBlue));
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.SetBkMode(TRANSPARENT);
    }
    // Polygon strokes with the current pen and fills with the current brush: the null pen keeps
    // borders off the fills, and the hollow brush lets an outline leave the colours beneath it
    // visible.
    const vh::Pen noBorder{PS_NULL, 0, kBlack};
    const vh::Brush hollow{BS_NULL, kBlack, HS_HORIZONTAL, {}};
    std::vector<vh::Point> outline;
    outline.reserve(2 * kCornerSlots);
    for (const ElementRecord& element : g_elements.Slots()) {
        // A slot with number 0 holds no element.
        if (element.number == 0) continue;
        if (!ElementShown(pass, element)) continue;
        BuildElementOutline(pass, element.nodes, outline);
        const int count = static_cast<int>(outline.size());
        if (style.colours) {
            pass.UsePen(noBorder);
            pass.UseBrush(
                vh::Brush{BS_SOLID, style.fill ? style.fill(element) : kLightGrey, HS_HORIZONTAL, {}});
            dc.Polygon(outline.data(), count);
        }
        // The element the information tool shows stands out in the view, over whatever colour its material
        // has.
        if (pass.ViewForm() != 0 && element.selected) {
            pass.UsePen(noBorder);
            pass.UseBrush(vh::Brush{BS_HATCHED, kInformationHighlight, HS_DIAGCROSS, {}});
            dc.Polygon(outline.data(), count);
        }
        // The overlay gets the device context while the number font, text colour and alignment are
        // already set for the whole loop, so it must put back whichever of these it changes.
        if (style.overlay) style.overlay(pass, element, outline);
        if (style.infinite)
            vh::framework::HatchInfiniteElement(pass, outline, element.xInfinity, element.yInfinity);
        if (style.outlines) {
            pass.UsePen(vh::Pen{PS_SOLID, 1, kBlack});
            pass.UseBrush(hollow);
            dc.Polygon(outline.data(), count);
        }
        if (style.numbers && element.number % numberStep == 0)
            DrawNumber(pass, element, numberHalfHeight, style.label);
    }
}

}  // namespace vh::definecore
