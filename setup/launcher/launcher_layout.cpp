/*
 * Computes the launcher's geometry, top to bottom, from the measured labels and the number of
 * items in each column. The same rectangles then serve hit testing, the hover marker and the area
 * to repaint, so a change to a margin here reaches all three. Item indexes refer to layout.items
 * throughout.
 */
#include "setup/launcher/launcher_layout.h"

#include <algorithm>

#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"

namespace vh::setup {

namespace {

constexpr int kClientWidth = 640;
constexpr int kBannerHeight = 92;
constexpr int kProgramsLeft = 40;
constexpr int kDocumentsLeft = 340;
constexpr int kHeadingTop = 108;
constexpr int kFirstItemTop = 136;
constexpr int kLineSpacing = 28;
constexpr int kHitMargin = 3;
constexpr int kBoxMargin = 15;
constexpr int kBoxHeight = 35;
constexpr int kMarkerWidth = 20;

LogFont ArialFont(int height, int weight, bool italic) {
    LogFont font;
    // A negative height asks for the character height without internal leading, as GDI defines it.
    font.height = height;
    font.weight = weight;
    font.italic = italic ? 1 : 0;
    font.faceName = "Arial";
    return font;
}

}  // namespace

LogFont ItemFont() {
    return ArialFont(-14, FW_BOLD, false);
}

LogFont DescriptionFont() {
    return ArialFont(-12, FW_NORMAL, true);
}

LogFont BannerTitleFont() {
    return ArialFont(-30, FW_BOLD, false);
}

LogFont BannerSubtitleFont() {
    return ArialFont(-14, FW_NORMAL, false);
}

LogFont HeadingFont() {
    return ArialFont(-12, FW_BOLD, false);
}

LauncherLayout LayOutLauncher(DeviceContext& dc, std::vector<LauncherItem> items) {
    LauncherLayout layout;
    layout.items = std::move(items);
    layout.title = LoadResString(kBannerTitleString);
    layout.subtitle = LoadResString(kBannerSubtitleString);
    layout.banner = Rect{0, 0, kClientWidth, kBannerHeight};

    // Labels must be measured in the font they are painted with, or the hit rectangles would not
    // fit them. The caller's font is put back after the loop.
    const LogFont old = dc.SelectFont(ItemFont());
    int programs = 0;
    int documents = 0;
    // Points into layout.items, which must not grow or be reordered while these pointers are used.
    std::vector<LauncherItem*> bottom;
    for (LauncherItem& item : layout.items) {
        item.extent = dc.GetTextExtent(item.label);
        switch (item.action) {
            case ItemAction::StartProgram:
                // The counter rises only for this column, so programs and documents can be mixed
                // in the table: the third program stands at 136 + 2 * 28 = 192.
                item.position = Point{kProgramsLeft, kFirstItemTop + programs++ * kLineSpacing};
                break;
            case ItemAction::OpenDocument:
                item.position = Point{kDocumentsLeft, kFirstItemTop + documents++ * kLineSpacing};
                break;
            case ItemAction::Exit:
                bottom.push_back(&item);
                break;
        }
    }
    dc.SelectFont(old);

    // Exit stands apart, below the longer column.
    const int rows = std::max(programs, documents);
    // Five programs and three documents give 136 + 5 * 28 + 10 = 286. With both columns empty the
    // row starts at 136, without the extra gap.
    const int bottomTop = kFirstItemTop + rows * kLineSpacing + (rows > 0 ? 10 : 0);
    int left = kProgramsLeft;
    for (LauncherItem* item : bottom) {
        item->position = Point{left, bottomTop};
        // Several such items would stand side by side, 60 pixels apart.
        left += item->extent.cx + 3 * kMarkerWidth;
    }
    // A separate pass, because the bottom items get their positions only after the columns are
    // counted.
    for (LauncherItem& item : layout.items) {
        item.hit = Rect{item.position.x - kHitMargin, item.position.y - kHitMargin,
                        item.position.x + item.extent.cx + kHitMargin,
                        item.position.y + item.extent.cy + kHitMargin};
    }

    // A column without items keeps an empty heading, which the painter takes as nothing to draw.
    if (programs > 0) {
        layout.programsHeading = LoadResString(kProgramsHeadingString);
        layout.programsHeadingAt = Point{kProgramsLeft, kHeadingTop};
    }
    if (documents > 0) {
        layout.documentsHeading = LoadResString(kDocumentsHeadingString);
        layout.documentsHeadingAt = Point{kDocumentsLeft, kHeadingTop};
    }
    // With the bottom row at 286 the box runs from 322 to 357 and the window is 365 high.
    const int boxTop = bottomTop + (bottom.empty() ? 0 : kLineSpacing) + 8;
    layout.descriptionBox = Rect{kBoxMargin, boxTop, kClientWidth - kBoxMargin, boxTop + kBoxHeight};
    layout.client = Size{kClientWidth, layout.descriptionBox.bottom + 8};
    return layout;
}

// Neighbouring hit rectangles may overlap when labels are tall; the earlier item then wins.
int HitItem(const LauncherLayout& layout, Point point) {
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        const Rect& r = layout.items[i].hit;
        if (point.x >= r.left && point.x <= r.right && point.y >= r.top && point.y <= r.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

void HoverMarker(const LauncherItem& item, Point (&triangle)[3]) {
    // Centred on the hit rectangle. With its left edge at 37 the tip is at 32 and the base at 22.
    const int middle = item.hit.top + (item.hit.bottom - item.hit.top) / 2;
    triangle[0] = Point{item.hit.left - 5, middle};
    triangle[1] = Point{item.hit.left - 15, middle - 10};
    triangle[2] = Point{item.hit.left - 15, middle + 10};
}

Rect ItemFeedbackArea(const LauncherItem& item) {
    // The marker is 20 pixels high and can stand out above and below a low label. For a hit
    // rectangle from 133 to 151 the middle is 142, so the area runs from 132 to 153.
    const int middle = item.hit.top + (item.hit.bottom - item.hit.top) / 2;
    // The hit rectangle takes its right and bottom edges in: one pixel more is painted.
    return Rect{item.hit.left - kMarkerWidth, std::min(item.hit.top, middle - 10), item.hit.right + 1,
                std::max(item.hit.bottom, middle + 10) + 1};
}

}  // namespace vh::setup
