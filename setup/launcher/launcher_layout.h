#pragma once
// Where everything of the launcher's window stands: a banner with the suite's name, the programs in the
// left column and the documents in the right one, each under its heading, Exit below them, and the box
// where the description of the item under the pointer is shown. The window is as tall as its items need.
#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"
#include "setup/launcher/launcher_items.h"

namespace vh {
class DeviceContext;
}

namespace vh::setup {

// String ids of the window's own texts.
constexpr int kWindowTitleString = 1;
constexpr int kBannerTitleString = 2;
constexpr int kBannerSubtitleString = 3;
constexpr int kProgramsHeadingString = 4;
constexpr int kDocumentsHeadingString = 5;

struct LauncherLayout {
    std::vector<LauncherItem> items;
    Size client;
    Rect banner;
    Rect descriptionBox;
    std::string title;
    std::string subtitle;
    std::string programsHeading;  // empty when no program is offered
    std::string documentsHeading;
    Point programsHeadingAt;
    Point documentsHeadingAt;
};

// The fonts of the window: the items' labels, their descriptions, the banner's two lines and the
// column headings.
LogFont ItemFont();
LogFont DescriptionFont();
LogFont BannerTitleFont();
LogFont BannerSubtitleFont();
LogFont HeadingFont();

// Places the items and sizes the window, measuring the labels in the item font of dc; the texts come
// from the active string table.
LauncherLayout LayOutLauncher(DeviceContext& dc, std::vector<LauncherItem> items);

// The item whose hit rectangle holds the point, edges included (the first one); -1 for none.
int HitItem(const LauncherLayout& layout, Point point);

// What must be painted again when the item is hovered or left: its hit rectangle and the marker to its
// left.
Rect ItemFeedbackArea(const LauncherItem& item);

// The marker of the hovered item: a triangle pointing at the label from the left.
void HoverMarker(const LauncherItem& item, Point (&triangle)[3]);

}  // namespace vh::setup
