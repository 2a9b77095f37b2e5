#pragma once
// A device context that records a drawing and writes it as an enhanced metafile (.emf) or as a Windows
// metafile behind the 22-byte placeable header (.wmf). The drawing is made in logical units of 0.1 mm on
// paper (times the zoom the caller drew at), y up: the context starts in MM_LOMETRIC with the window
// origin at the area's top-left corner. Text measures as on the screen (the active font service), so
// that labels are laid out as the view lays them out.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "platform/gdi/recording_dc.h"

namespace vh {

// The picture's area in the recording's logical units, y up: left < right, bottom < top.
struct MetafileArea {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    int Width() const { return right - left; }
    int Height() const { return top - bottom; }
};

// The units of a placeable metafile's box: 0.1 mm.
constexpr int kPlaceableUnitsPerInch = 254;

class MetafileRecorder : public RecordingDc {
  public:
    explicit MetafileRecorder(const MetafileArea& area);

    const MetafileArea& Area() const { return area_; }

    // The whole .emf file: frame (0, 0, width x 10, height x 10) in 0.01 mm, MM_LOMETRIC with the window
    // origin at the area's top-left corner, every call in 32-bit coordinates but sets of polygons, which go
    // in 16-bit ones where these hold them.
    std::vector<std::uint8_t> EnhancedMetafile() const;
    // The whole .wmf file: the placeable header (box left, bottom, right, top; 254 units per inch;
    // checksum) and the metafile with window origin (left, top) and extent (width, -height). Coordinates
    // are 16-bit: when the drawing reaches beyond them, it is moved and scaled down about the area so
    // that every coordinate fits, and the box says so; what lies far outside the area is cut off.
    std::vector<std::uint8_t> PlaceableMetafile() const;
    // The picture's size in 0.01 mm: |width| x 10 and |height| x 10, as the clipboard's picture gives it.
    Size SizeHundredthsMm() const {
        return Size{std::abs(area_.Width()) * 10, std::abs(area_.Height()) * 10};
    }

  protected:
    void DrawText(Point at, std::string_view text) override;
    Size MeasureText(std::string_view text) override;
    TextMetrics MeasureFont() override;
    bool MeasureCharacter(char32_t c, AbcWidth& width) override;

  private:
    MetafileArea area_;
    Mapping base_;
    // The advance of each character of a text call, by call index, in the call's logical units.
    std::map<std::size_t, std::vector<int>> advances_;
};

}  // namespace vh
