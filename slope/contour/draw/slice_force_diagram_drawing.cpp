/*
 * Paints a built slice force diagram onto a device context and sets up two of the mappings it can
 * be painted under. The painting works purely in the diagram's logical units, so a mapping has to
 * be in place before it starts. It draws the slice, the force arrows, the polygon's sides and the
 * unit note in that order, taking every position and colour from the diagram and computing no
 * forces itself.
 */
#include "slope/contour/draw/slice_force_diagram_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/defaults/view_fonts.h"
#include "framework/page/direction_arrow.h"
#include "framework/palette/palette.h"
#include "platform/base/format.h"
#include "slope/contour/draw/slope_result_pass.h"

namespace vh::slope {

namespace {

constexpr int kTitleHeight = 60;
constexpr int kLabelHeight = 40;

// Pens and colours are numbered differently, so a pen index is turned into a palette index here:
// pen 3 takes colour 6. Width 0 gives a line one pixel wide under any mapping, and an index not
// named here gives black.
vh::Pen DiagramPenOf(int pen) {
    switch (pen) {
        case kDiagramPenDarkGreen:
            return vh::Pen{PS_SOLID, 0, DiagramColourOf(kDiagramDarkGreen)};
        case kDiagramPenBlue:
            return vh::Pen{PS_SOLID, 0, DiagramColourOf(kDiagramBlue)};
        case kDiagramPenRed:
            return vh::Pen{PS_SOLID, 0, DiagramColourOf(kDiagramRed)};
        default:
            return vh::Pen{PS_SOLID, 0, DiagramColourOf(kDiagramBlack)};
    }
}

vh::Brush DiagramBrush(int colour) {
    return vh::Brush{BS_SOLID, DiagramColourOf(colour), HS_HORIZONTAL, {}};
}

const vh::Pen kDiagramNullPen{PS_NULL, 0, 0x02000000};

// Compares squares in double, which needs no root and cannot overflow an int. The test is strict:
// a side of 18 by 24 units is exactly 30 long and does not pass.
bool LongerThan(vh::Point a, vh::Point b, int length) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy > static_cast<double>(length) * length;
}

}  // namespace

vh::ColorRef DiagramColourOf(int colour) {
    if (colour == kDiagramLightYellow) return kLightYellow;
    if (colour < 0 || colour >= vh::framework::kDrawingColourCount) return 0x02000000;
    return vh::framework::g_paletteColours.drawing[static_cast<std::size_t>(colour)];
}

void DrawSliceForceDiagram(vh::DeviceContext& dc, const SliceForceDiagram& d, bool withTitle, bool metafile,
                           bool restore) {
    dc.SetBkMode(TRANSPARENT);
    const int colours = dc.GetDeviceCaps(NUMCOLORS);
    // GDI reports -1 for a device of more than 8 bits per pixel, so -1 counts as colour.
    const bool colour = metafile || colours > 2 || colours == -1;

    vh::LogFont font = vh::framework::g_textFont;
    font.escapement = font.orientation = 0;
    font.width = 0;
    font.height = kTitleHeight;
    const vh::LogFont before = dc.SelectFont(font);
    if (withTitle) {
        dc.SetTextAlign(TA_CENTER | TA_TOP);
        dc.TextOut(kDiagramTitleX, kDiagramTitleY, d.title);
    }
    font.height = kLabelHeight;
    dc.SelectFont(font);

    dc.SelectPen(DiagramPenOf(kDiagramPenBlack));
    dc.SelectBrush(DiagramBrush(kDiagramLightYellow));
    dc.Polygon(d.box.data(), static_cast<int>(d.box.size()));
    // Black stays selected for the arrowheads of a device without colour, since the loops below
    // choose a brush only in colour.
    dc.SelectBrush(DiagramBrush(kDiagramBlack));

    for (const ForceArrow& a : d.arrows) {
        if (a.value == 0) continue;
        dc.SelectPen(DiagramPenOf(colour ? a.pen : kDiagramPenBlack));
        if (colour) dc.SelectBrush(DiagramBrush(a.colour));
        dc.MoveTo(a.start.x, a.start.y);
        dc.LineTo(a.end.x, a.end.y);
        if (colour) dc.SelectPen(kDiagramNullPen);
        vh::framework::DrawDirectionArrow(dc, a.start.x, a.start.y, a.end.x, a.end.y, a.headSize, a.headStyle,
                                          false);
        dc.SetTextAlign(a.labelAlign);
        if (colour) dc.SetTextColor(DiagramColourOf(a.colour));
        dc.TextOut(a.label.x, a.label.y, vh::Format("%1.5g", std::fabs(static_cast<double>(a.value))));
    }

    // The sides are laid head to tail. A corner at (0, 0) counts as absent and is skipped without
    // moving `from`, so the next side starts at the last corner drawn and the chain stays
    // unbroken.
    vh::Point from = d.polygon[0].at;
    for (std::size_t i = 1; i < d.polygon.size(); ++i) {
        const PolygonCorner& c = d.polygon[i];
        if (c.at.x == 0 && c.at.y == 0) continue;
        dc.SelectPen(DiagramPenOf(colour ? c.pen : kDiagramPenBlack));
        if (colour) dc.SelectBrush(DiagramBrush(c.colour));
        dc.MoveTo(from.x, from.y);
        dc.LineTo(c.at.x, c.at.y);
        if (colour) dc.SelectPen(kDiagramNullPen);
        if (LongerThan(from, c.at, 30))
            vh::framework::DrawDirectionArrow(dc, from.x, from.y, c.at.x, c.at.y, 30,
                                              vh::framework::kFullArrowHead, false);
        from = c.at;
    }

    // In the lower right corner, below the polygon (which starts 100 units up).
    if (!d.unitsNote.empty()) {
        dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
        dc.SetTextColor(DiagramColourOf(kDiagramBlack));
        dc.TextOut(kDiagramWidth - 20, 20, d.unitsNote);
    }

    // Without `restore` the label font and the last alignment and text colour stay selected. Pen,
    // brush and background mode are left as last set in both cases.
    if (!restore) return;
    dc.SetTextAlign(TA_RIGHT | TA_BOTTOM);
    dc.SetTextColor(DiagramColourOf(kDiagramBlack));
    dc.SelectFont(before);
}

void MapSliceWindow(vh::DeviceContext& dc, int width, int height) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kDiagramWidth, kDiagramHeight);
    dc.SetViewportExt(width, -height);
    // The isotropic mode shrinks one extent to keep the units square, so the extents are read back
    // before centring. actual.cy is negative, which puts the origin at the bottom of the centred
    // area: with square pixels, a 1000 x 1000 client gives 1000 x -800 and the origin (0, 900).
    const vh::Size actual = dc.GetViewportExt();
    dc.SetViewportOrg((width - actual.cx) / 2, (height - actual.cy) / 2);
}

void MapSliceForcePage(vh::DeviceContext& dc, double wantedWidth, double wantedHeight) {
    dc.SetMapMode(MM_ISOTROPIC);
    dc.SetWindowExt(kDiagramWidth, kDiagramHeight);
    // Ties the diagram's top left to the viewport origin, so the origin set at the end is the top
    // left of the centred area, not its bottom left as in MapSliceWindow.
    dc.SetWindowOrg(0, kDiagramHeight);
    // The wanted size is first cut to the diagram's proportion, then to the page. A window of 300
    // x 200 mm becomes 250 x 200; on a page of 210 x 297 mm that is too wide and becomes 210 x
    // 168.
    if (kDiagramHeight * wantedWidth <= kDiagramWidth * wantedHeight)
        wantedHeight = wantedWidth * kDiagramHeight / kDiagramWidth;
    else
        wantedWidth = wantedHeight * kDiagramWidth / kDiagramHeight;
    const double pageWidth = dc.GetDeviceCaps(HORZSIZE), pageHeight = dc.GetDeviceCaps(VERTSIZE);
    if (wantedWidth > pageWidth || wantedHeight > pageHeight) {
        if (pageWidth * kDiagramHeight / kDiagramWidth <= pageHeight) {
            wantedHeight = pageWidth * kDiagramHeight / kDiagramWidth;
            wantedWidth = pageWidth;
        } else {
            wantedWidth = pageHeight * kDiagramWidth / kDiagramHeight;
            wantedHeight = pageHeight;
        }
    }
    // Millimetres become pixels by their share of the page. A device reporting no size in
    // millimetres gets its full resolution, which avoids a division by zero.
    const int horzRes = dc.GetDeviceCaps(HORZRES), vertRes = dc.GetDeviceCaps(VERTRES);
    const int width =
        pageWidth > 0 ? std::min(horzRes, static_cast<int>(wantedWidth / pageWidth * horzRes)) : horzRes;
    const int height =
        pageHeight > 0 ? std::min(vertRes, static_cast<int>(wantedHeight / pageHeight * vertRes)) : vertRes;
    dc.SetViewportExt(width, -height);
    dc.SetViewportOrg((horzRes - width) / 2, (vertRes - height) / 2);
}

}  // namespace vh::slope
