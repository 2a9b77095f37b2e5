/*
 * Paints the whole launcher window from a finished layout, without measuring or moving anything.
 * PaintLauncher sets up the shared drawing state and then works from back to front: background,
 * banner, headings, items. The helpers rely on that state, above all the transparent text
 * background and the null pen.
 */
#include "setup/launcher/launcher_paint.h"

#include "platform/gdi/device_context.h"

namespace vh::setup {

namespace {

constexpr ColorRef kBannerColor = Rgb(0, 51, 102);
constexpr ColorRef kBannerTitleColor = Rgb(255, 255, 255);
constexpr ColorRef kBannerSubtitleColor = Rgb(204, 221, 238);
constexpr ColorRef kBackgroundColor = Rgb(255, 255, 255);
constexpr ColorRef kHeadingColor = Rgb(96, 96, 96);
constexpr ColorRef kDescriptionColor = Rgb(0, 0, 0);

Brush SolidBrush(ColorRef color) {
    Brush brush;
    brush.color = color;
    return brush;
}

// Leaves its font and colour selected; every text goes through here and sets its own.
void DrawTextIn(DeviceContext& dc, const LogFont& font, ColorRef color, Point at, const std::string& text) {
    dc.SelectFont(font);
    dc.SetTextColor(color);
    dc.TextOut(at.x, at.y, text);
}

void PaintBanner(DeviceContext& dc, const LauncherLayout& layout) {
    dc.FillRect(layout.banner, SolidBrush(kBannerColor));
    DrawTextIn(dc, BannerTitleFont(), kBannerTitleColor, Point{24, 16}, layout.title);
    DrawTextIn(dc, BannerSubtitleFont(), kBannerSubtitleColor, Point{26, 58}, layout.subtitle);
}

void PaintHover(DeviceContext& dc, const LauncherLayout& layout, const LauncherItem& item) {
    Point triangle[3];
    // The marker lies left of the hit rectangle, so the highlight filled below does not cover it.
    HoverMarker(item, triangle);
    dc.SelectBrush(SolidBrush(kMarkerColor));
    dc.Polygon(triangle, 3);
    dc.FillRect(item.hit, SolidBrush(kHighlightColor));
    // The description box has no content of its own: text appears there for the hovered item
    // alone.
    DrawTextIn(dc, DescriptionFont(), kDescriptionColor,
               Point{layout.descriptionBox.left, layout.descriptionBox.top + 4}, item.description);
}

}  // namespace

void PaintLauncher(DeviceContext& dc, const LauncherLayout& layout, int hovered) {
    // Paired with RestoreDC(-1) at the end, which brings back the state saved here, so no font,
    // pen or colour chosen in between stays with the caller.
    dc.SaveDC();
    // Starts below the banner, which fills its own area, and wipes an earlier highlight, marker
    // and description.
    dc.FillRect(Rect{0, layout.banner.bottom, layout.client.cx, layout.client.cy},
                SolidBrush(kBackgroundColor));
    // Otherwise each text would paint a box in the background colour over the banner or the
    // highlight.
    dc.SetBkMode(TRANSPARENT);
    Pen none;
    // Without an outline the marker is just its filled triangle.
    none.style = PS_NULL;
    dc.SelectPen(none);
    PaintBanner(dc, layout);
    if (!layout.programsHeading.empty())
        DrawTextIn(dc, HeadingFont(), kHeadingColor, layout.programsHeadingAt, layout.programsHeading);
    if (!layout.documentsHeading.empty())
        DrawTextIn(dc, HeadingFont(), kHeadingColor, layout.documentsHeadingAt, layout.documentsHeading);
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const LauncherItem& item = layout.items[i];
        // A hovered value of -1, as HitItem gives for no item, matches no index.
        const bool isHovered = static_cast<int>(i) == hovered;
        // Must come before the label, which the highlight would otherwise paint over.
        if (isHovered) PaintHover(dc, layout, item);
        DrawTextIn(dc, ItemFont(), isHovered ? kHoveredLabelColor : kLabelColor, item.position, item.label);
    }
    dc.RestoreDC(-1);
}

}  // namespace vh::setup
