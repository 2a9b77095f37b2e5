#pragma once
// One drawing of a problem's mesh onto one device context: the sizes of its symbols and pens, the colours
// the device can show, the page positions of the nodes and which of them are visible, and the pen and
// brush selected last (a pen or brush is selected only when it differs from the one selected). The same
// for the DEFINE programs' problem and the CONTOUR programs' results: the program places its nodes.
#include <cstdint>
#include <vector>

#include "platform/gdi/device_context.h"

namespace vh::framework {

// Sizes in page units unless named pixels.
struct SymbolSizes {
    int symbol = 7;  // s: boundary-condition symbols, trunc(7 x zoom) held between 5 and 15
    int halfX = 3;   // h: the plain node square's half size
    int halfY = 3;
    int edgePenWidth = 5;    // the solid unit-flux side, three quarters of s
    int edgeLinePixels = 2;  // the thick dashed infinite side, in device pixels
    int concentrationPenWidth = 1;
};

// Drawing colours, palette-relative.
constexpr vh::ColorRef kLightGrey = 0x02F2F2F2;
constexpr vh::ColorRef kWhite = 0x02FFFFFF;
constexpr vh::ColorRef kBlack = 0x02000000;
constexpr vh::ColorRef kDarkGreen = 0x02007F00;
constexpr vh::ColorRef kBlue = 0x02FF0000;
constexpr vh::ColorRef kRed = 0x020000FF;
constexpr vh::ColorRef kHatchGrey = 0x02C0C0C0;

// s for a zoom; the pixel-derived sizes for a device, or from s alone while a metafile is recorded.
SymbolSizes ComputeSymbolSizes(float zoom, const vh::DeviceContext& mapping, bool metafile);

// RoundedQuotient: a / b to the nearest integer for positive values (the quotient, plus 1 when twice the
// remainder is at least b).
int RoundedQuotient(int a, int b);

class DrawingPass {
  public:
    // mapping gives device pixels (dc itself, or the view's screen while a metafile is recorded).
    DrawingPass(vh::DeviceContext& dc, const vh::DeviceContext& mapping, const vh::Rect& clip, int viewForm,
                bool metafile);

    vh::DeviceContext& Dc() { return dc_; }
    const vh::DeviceContext& Mapping() const { return mapping_; }
    const vh::Rect& Clip() const { return clip_; }  // logical, left < right, top < bottom
    int ViewForm() const { return viewForm_; }
    bool Metafile() const { return metafile_; }
    bool TwoColour() const { return twoColour_; }
    const SymbolSizes& Sizes() const { return sizes_; }

    // A coloured symbol's colour as this device shows it: black on a two-colour device.
    vh::ColorRef Coloured(vh::ColorRef colour) const { return twoColour_ ? kBlack : colour; }

    void UsePen(const vh::Pen& pen);
    void UseBrush(const vh::Brush& brush);
    void UseSolid(vh::ColorRef outline, vh::ColorRef fill);  // one-pixel pen and a solid brush
    void UseFont(const vh::LogFont& font);

    // Node positions, one per slot of the node table (used names the slots holding a node), and for each
    // whether the node is marked (its symbol or number can reach into the clip rectangle: the widest
    // number is that of the table's last slot).
    void PlaceNodes(std::vector<vh::Point> positions, const std::vector<std::uint8_t>& used);
    vh::Point NodePosition(int number) const { return positions_[static_cast<std::size_t>(number - 1)]; }
    bool NodeMarked(int number) const {
        return (placement_[static_cast<std::size_t>(number - 1)] & kMarked) != 0;
    }
    // A number that names a used node of the table.
    bool IsPlacedNode(int number) const {
        return number >= 1 && number <= static_cast<int>(placement_.size()) &&
               (placement_[static_cast<std::size_t>(number - 1)] & kPlaced) != 0;
    }
    // The sides of the clip rectangle a placed node lies beyond, as bits: a box of nodes meets the clip
    // rectangle exactly when no side has all of them beyond it, that is when their bits have none in
    // common. Start from kEverySide and keep the common bits.
    static constexpr unsigned kEverySide = 15;
    unsigned SidesBeyond(int number) const {
        return placement_[static_cast<std::size_t>(number - 1)] & kEverySide;
    }

    // Whether a box of page points meets the clip rectangle.
    bool BoxMeetsClip(int minX, int minY, int maxX, int maxY) const;
    bool InsideClip(vh::Point p) const;

    // The font of node or element numbers: the text font's face at the point size.
    vh::LogFont NumberFont(float pointSize) const;

  private:
    vh::DeviceContext& dc_;
    const vh::DeviceContext& mapping_;
    vh::Rect clip_;
    int viewForm_;
    bool metafile_;
    bool twoColour_;
    SymbolSizes sizes_;
    vh::Pen pen_;
    vh::Brush brush_;
    bool penKnown_ = false;
    bool brushKnown_ = false;
    std::vector<vh::Point> positions_;
    // Per slot of the node table, kept beside the positions: the drawing asks about every corner of every
    // element, and the node records are far larger. Bits: the sides beyond, marked, and used.
    enum : std::uint8_t {
        kLeftOf = 1,
        kRightOf = 2,
        kBelowTop = 4,
        kAboveBottom = 8,
        kMarked = 16,
        kPlaced = 32
    };
    std::vector<std::uint8_t> placement_;
};

}  // namespace vh::framework
