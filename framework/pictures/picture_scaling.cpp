/*
 * Fits a picture to two reference points by a shift and then a stretch. The corners are converted
 * to page units, changed there and converted back to world units. The picture's index and the
 * clicked points come from g_pictureScale and must be filled in beforehand; the click count is not
 * looked at, so the caller has to know that both points are set.
 */
#include "framework/pictures/picture_scaling.h"

#include <cmath>

#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"

using namespace vh::framework;

namespace vh::framework {

PictureScaleState g_pictureScale;

void ClearPictureScalePoints() {
    // Only the count is reset; the picture index and the old coordinates stay.
    g_pictureScale.clicks = 0;
}

namespace {

vh::Point PagePoint(double x, double y) {
    return WorldToPage(static_cast<float>(x), static_cast<float>(y), 1);
}

// The corner (page units) stretched about the anchor by the factors, truncated.
vh::Point Stretched(vh::Point corner, vh::Point anchor, double fx, double fy) {
    // Truncation goes toward zero, so offsets on both sides of the anchor shorten alike: a corner
    // at 93 with the anchor at 100 and a factor of 1.5 has the offset -10.5, cut to -10, and lands
    // on 90.
    return vh::Point{anchor.x + static_cast<int>(std::trunc((corner.x - anchor.x) * fx)),
                     anchor.y + static_cast<int>(std::trunc((corner.y - anchor.y) * fy))};
}

}  // namespace

bool ScalePictureByPoints(const double typedA[2], const double typedB[2]) {
    PictureScaleState& s = g_pictureScale;
    if (s.picture < 0 || s.picture >= static_cast<int>(g_pictures.size())) return false;
    PictureObject& picture = g_pictures[static_cast<std::size_t>(s.picture)];
    if (picture.IsMarker()) return false;
    const double clickedDx = s.clickedB[0] - s.clickedA[0];
    const double clickedDy = s.clickedB[1] - s.clickedA[1];
    // Both distances are divisors further down, so points level with each other on either axis are
    // refused before anything changes.
    if (clickedDx == 0 || clickedDy == 0) return false;

    // Moved so that the clicked A falls on the typed A.
    const vh::Point anchor = PagePoint(typedA[0], typedA[1]);
    const vh::Point clicked = PagePoint(s.clickedA[0], s.clickedA[1]);
    const vh::Point shift{anchor.x - clicked.x, anchor.y - clicked.y};
    vh::Point lower = PagePoint(picture.x1, picture.y1);
    vh::Point upper = PagePoint(picture.x2, picture.y2);
    lower = vh::Point{lower.x + shift.x, lower.y + shift.y};
    upper = vh::Point{upper.x + shift.x, upper.y + shift.y};

    // Stretched about it so that the clicked B falls on the typed B.
    const double fx = (typedB[0] - typedA[0]) / clickedDx;
    // The factors come from world distances: clicked x values 10 and 20 typed as 100 and 130 give
    // 3. Typed points in the opposite order give a negative factor, which swaps the corners;
    // FindPictureAt accepts either order.
    const double fy = (typedB[1] - typedA[1]) / clickedDy;
    lower = Stretched(lower, anchor, fx, fy);
    upper = Stretched(upper, anchor, fx, fy);

    double x = 0, y = 0;
    PageToWorld(lower.x, lower.y, &x, &y, 1);
    picture.x1 = static_cast<float>(x);
    picture.y1 = static_cast<float>(y);
    PageToWorld(upper.x, upper.y, &x, &y, 1);
    picture.x2 = static_cast<float>(x);
    picture.y2 = static_cast<float>(y);

    s.clickedA[0] = typedA[0];
    s.clickedA[1] = typedA[1];
    s.clickedB[0] = typedB[0];
    s.clickedB[1] = typedB[1];
    return true;
}

}  // namespace vh::framework
