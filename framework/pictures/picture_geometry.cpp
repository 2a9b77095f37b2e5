/*
 * Works out a picture's size in world units and gives it a rectangle of that size. PaperSize finds
 * the size in metres from the picture's own data, GetPictureNaturalSize multiplies it by the
 * drawing's scales and the unit factor, and PlacePictureAt adds it to the chosen corner. Scales,
 * units and grid snapping are shared state read at the moment of the call, so a rectangle holds
 * the settings of that moment.
 */
#include "framework/pictures/picture_geometry.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/pictures/picture_files.h"
#include "platform/gdi/bitmap_reader.h"
#include "platform/gdi/emf_reader.h"
#include "platform/gdi/metafile_reader.h"

using namespace vh::framework;

namespace vh::framework {

namespace {

constexpr double kMetresPerInch = 0.0254;
constexpr double kMetresPerHundredthMillimetre = 0.00001;
// A bitmap that gives no resolution is taken at 3270 pixels a metre (83 dots per inch).
constexpr double kMetresPerUnresolvedPixel = 0.0003058104;

double MetresToEngineeringUnits(int units) {
    switch (units) {
        case kUnitsCentimetres:
            return 100.0;
        case kUnitsMillimetres:
            return 1000.0;
        case kUnitsFeet:
            return 3.28084;
        case kUnitsInches:
            return 39.37008;
        // A unit code not listed above counts as metres.
        default:
            return 1.0;
    }
}

// The picture's size on paper in metres.
bool PaperSize(PictureObject& picture, double& width, double& height) {
    // The readers need somewhere to put a reason, but it is dropped here: the caller learns only
    // that there is no size.
    std::string fault;
    switch (picture.kind) {
        case kPictureMetafile: {
            vh::PlaceableMetafileInfo info;
            // Zero units per inch is turned away because the lines below divide by it.
            if (!vh::ReadPlaceableMetafile(picture.data, info, fault) || info.unitsPerInch == 0) return false;
            // The box may name its corners in either order, hence the absolute value. A box 2880
            // wide at 1440 units per inch is 2 inches, 0.0508 m.
            width = std::abs(info.box.right - info.box.left) * kMetresPerInch / info.unitsPerInch;
            height = std::abs(info.box.bottom - info.box.top) * kMetresPerInch / info.unitsPerInch;
            return true;
        }
        case kPictureEnhancedMetafile: {
            vh::EnhancedMetafileInfo info;
            if (!vh::ReadEnhancedMetafile(picture.data, info, fault)) return false;
            const vh::Rect& frame = info.frame;
            // Subtracting in double keeps edges far apart from overflowing an integer. A frame
            // 21000 wide gives 0.21 m.
            width = (static_cast<double>(frame.right) - frame.left) * kMetresPerHundredthMillimetre;
            height = (static_cast<double>(frame.bottom) - frame.top) * kMetresPerHundredthMillimetre;
            return true;
        }
        case kPictureBitmap: {
            const vh::BitmapPicture* bitmap = PictureBitmap(picture);
            if (!bitmap) return false;
            // Each axis is judged alone, so a file may give a resolution for one and not the
            // other. 1000 pixels at 4000 a metre make 0.25 m; with no resolution they make about
            // 0.306 m.
            width = bitmap->pixelsPerMeterX > 0
                        ? static_cast<double>(bitmap->image.width) / bitmap->pixelsPerMeterX
                        : bitmap->image.width * kMetresPerUnresolvedPixel;
            height = bitmap->pixelsPerMeterY > 0
                         ? static_cast<double>(bitmap->image.height) / bitmap->pixelsPerMeterY
                         : bitmap->image.height * kMetresPerUnresolvedPixel;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace

// Both pointers are written on every path and must not be null. A width of 0.0508 m at a
// horizontal scale of 100 in feet becomes 0.0508 * 100 * 3.28084, about 16.67.
bool GetPictureNaturalSize(PictureObject& picture, double* width, double* height) {
    double w = 0, h = 0;
    const bool sized = PaperSize(picture, w, h);
    const double units = MetresToEngineeringUnits(g_engineeringUnits);
    *width = sized ? w * g_horizontalScale * units : 0.0;
    *height = sized ? h * g_verticalScale * units : 0.0;
    return sized;
}

void PlacePictureAt(PictureObject& picture, double x, double y) {
    // Snapping comes before the size is added, so the lower-left corner is the one put on the grid
    // and the other falls where the size takes it.
    if (g_gridSnap) SnapToGrid(&x, &y, 0);
    double width = 0, height = 0;
    GetPictureNaturalSize(picture, &width, &height);
    picture.x1 = static_cast<float>(x);
    picture.y1 = static_cast<float>(y);
    picture.x2 = static_cast<float>(x + width);
    picture.y2 = static_cast<float>(y + height);
    picture.placed = 1;
}

}  // namespace vh::framework
