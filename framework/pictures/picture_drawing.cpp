/*
 * Draws the picture list in two passes split at the drawing's marker, with the problem drawn by
 * the caller in between. Each placed picture's world corners are converted to page points, tested
 * against the clip rectangle and then played or stretched into that box according to its kind.
 * Selection frames and scale points are separate passes that save and restore the context, so
 * their pens and modes do not reach later drawing.
 */
#include "framework/pictures/picture_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/document/drawing_generation.h"
#include "framework/page/page_state.h"
#include "framework/page/view_surface.h"
#include "framework/palette/palette.h"
#include "framework/pictures/picture_files.h"
#include "framework/pictures/picture_list.h"
#include "framework/pictures/picture_scaling.h"
#include "platform/gdi/bitmap_reader.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_reader.h"

using namespace vh::framework;

namespace vh::framework {

namespace {

constexpr int kRed = 9;  // the palette's fixed red

// A length of the zoomed page (trunc(zoom x units)), at least the given minimum.
int ZoomedLength(double units, int minimum) {
    // At zoom 0.5, 25 units give 12; at zoom 0.1 they give 2, which a minimum of 5 raises to 5 so
    // that marks stay visible when zoomed out.
    return std::max(minimum, static_cast<int>(std::trunc(g_zoom * units)));
}

struct PageBox {
    vh::Point lower;  // page point of (x1, y1)
    vh::Point upper;  // page point of (x2, y2)
};

PageBox PageBoxOf(const PictureObject& picture, int viewForm) {
    return PageBox{WorldToPage(picture.x1, picture.y1, viewForm),
                   WorldToPage(picture.x2, picture.y2, viewForm)};
}

// Both rectangles are put in order first, since with y upwards top may be larger than bottom.
// Touching edges count as meeting: a picture over 0..100 is drawn for a clip over 100..200.
bool MeetsClip(const PageBox& box, const vh::Rect& clip) {
    const int left = std::min(box.lower.x, box.upper.x), right = std::max(box.lower.x, box.upper.x);
    const int low = std::min(box.lower.y, box.upper.y), high = std::max(box.lower.y, box.upper.y);
    const int clipLow = std::min(clip.top, clip.bottom), clipHigh = std::max(clip.top, clip.bottom);
    return left <= std::max(clip.left, clip.right) && right >= std::min(clip.left, clip.right) &&
           low <= clipHigh && high >= clipLow;
}

void DrawPicture(vh::DeviceContext& dc, PictureObject& picture, const vh::Rect& clip, int viewForm) {
    const PageBox box = PageBoxOf(picture, viewForm);
    if (!MeetsClip(box, clip)) return;
    // The picture's top-left corner is (x1, y2): top above bottom in the upward page space.
    const vh::Rect target{box.lower.x, box.upper.y, box.upper.x, box.lower.y};
    std::string fault;
    switch (picture.kind) {
        case kPictureEnhancedMetafile:
            vh::PlayEnhancedMetafile(dc, picture.data, target, fault);
            break;
        case kPictureBitmap:
            // A bitmap that cannot be obtained draws nothing. The height passed is negative when y
            // runs up: top 300 and bottom 100 give -200, which extends downwards from the top
            // edge.
            if (const vh::BitmapPicture* bitmap = PictureBitmap(picture))
                vh::DrawBitmap(dc, *bitmap, target.left, target.top, target.right - target.left,
                               target.bottom - target.top);
            break;
        case kPictureMetafile:
            // Also while a Windows metafile is recorded: the copy shows what the view shows.
            vh::PlayPlaceableMetafile(dc, picture.data, target, fault);
            break;
        default:
            break;
    }
}

void DrawRange(vh::DeviceContext& dc, std::size_t from, std::size_t to, const vh::Rect& clip, int viewForm) {
    // The second test lets callers pass a start beyond the list, as DrawPicturesInFront does when
    // there is no marker.
    for (std::size_t i = from; i < to && i < g_pictures.size(); ++i) {
        PictureObject& picture = g_pictures[i];
        // The marker only holds the problem's place in the order and has no picture to draw.
        if (picture.IsMarker() || !picture.placed) continue;
        DrawPicture(dc, picture, clip, viewForm);
    }
}

std::size_t MarkerPosition() {
    const int marker = DrawingMarkerIndex();
    // Without a marker the position is the list's size, so every picture counts as behind the
    // problem and none as in front.
    return marker < 0 ? g_pictures.size() : static_cast<std::size_t>(marker);
}

void DrawScaleMark(vh::DeviceContext& dc, const double world[2], const char* label, int viewForm) {
    const vh::Point p = WorldToPage(static_cast<float>(world[0]), static_cast<float>(world[1]), viewForm);
    // Arm length of the cross, and below it the label's sideways offset; both follow the zoom down
    // to their minimum.
    const int a = ZoomedLength(25, 5);
    const int b = ZoomedLength(10, 3);
    dc.MoveTo(p.x - a, p.y);
    dc.LineTo(p.x + a, p.y);
    dc.MoveTo(p.x, p.y - a);
    dc.LineTo(p.x, p.y + a);
    dc.TextOut(p.x + b, p.y + 2, label);
}

}  // namespace

void DrawPicturesBehind(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    DrawRange(dc, 0, MarkerPosition(), clip, viewForm);
}

void DrawPicturesInFront(vh::DeviceContext& dc, const vh::Rect& clip, int viewForm) {
    // The + 1 steps over the marker itself.
    DrawRange(dc, MarkerPosition() + 1, g_pictures.size(), clip, viewForm);
}

void DrawPictureSelectionFrames(vh::DeviceContext& dc, int viewForm) {
    const int w = ZoomedLength(12, 3);
    // A quarter of the pen width: at zoom 1 the pen is 12 wide and the frame lies 3 units outside
    // the picture; at the minimum width of 3 the offset is 0.
    const int q = w / 4;
    const int saved = dc.SaveDC();
    // Inverts what is on the surface, so the pen's colour does not matter and a second pass with
    // the same zoom and positions restores the pixels.
    dc.SetROP2(R2_NOT);
    dc.SelectPen(vh::Pen{PS_SOLID, w, 0});
    // Keeps the inside of the rectangle from being inverted along with its outline.
    dc.SelectBrush(vh::NullBrush());
    for (const PictureObject& picture : g_pictures) {
        if (picture.IsMarker() || picture.selection != 2) continue;
        const PageBox box = PageBoxOf(picture, viewForm);
        // Lower corner moves down and left, upper corner up and right, because page y runs
        // upwards.
        dc.Rectangle(box.lower.x - q, box.lower.y - q, box.upper.x + q, box.upper.y + q);
    }
    dc.RestoreDC(saved);
}

void DrawPictureScalePoints(vh::DeviceContext& dc, int viewForm) {
    // Point A is valid from the first click and B from the second, so neither is drawn from unset
    // coordinates.
    if (g_pictureScale.clicks <= 0) return;
    const int saved = dc.SaveDC();
    dc.SelectPen(vh::Pen{PS_SOLID, 2, g_paletteColours.drawing[kRed]});
    dc.SetTextColor(g_paletteColours.drawing[kRed]);
    dc.SetBkMode(TRANSPARENT);
    DrawScaleMark(dc, g_pictureScale.clickedA, "A", viewForm);
    if (g_pictureScale.clicks >= 2) DrawScaleMark(dc, g_pictureScale.clickedB, "B", viewForm);
    dc.RestoreDC(saved);
}

void InvalidateAllPictures() {
    // The change is noted even when no view is installed to repaint.
    NoteDrawingChanged();
    if (vh::framework::PageView* view = vh::framework::CurrentPageView()) view->Invalidate(true);
}

}  // namespace vh::framework
