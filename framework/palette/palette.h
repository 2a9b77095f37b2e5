#pragma once
// The drawing colours, material colours, pens and brushes of the DEFINE and CONTOUR programs, and the
// logical palette that shows them on a display with a colour table. Colours are palette-relative
// (0x02BBGGRR); a true-colour device uses their low three bytes as they are.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/gdi_types.h"

namespace vh::framework {

constexpr int kDrawingColourCount = 10;
constexpr int kDefaultMaterialColourCount = 10;
constexpr int kDrawingPenCount = 12;

// C0..C9 and M1..M10, set at start-up; the material colours change when materials are edited.
struct PaletteColours {
    std::array<vh::ColorRef, kDrawingColourCount> drawing{};
    std::array<vh::ColorRef, kDefaultMaterialColourCount> material{};
};

// The pens and brushes every drawing selects by index.
struct DrawingObjects {
    bool created = false;
    std::array<vh::Brush, kDefaultMaterialColourCount> materialBrushes{};
    std::array<vh::Brush, kDrawingColourCount> fixedBrushes{};
    std::array<vh::Pen, kDrawingPenCount> pens{};
    vh::Pen nullPen;
};

extern PaletteColours g_paletteColours;
extern DrawingObjects g_drawingObjects;

// Puts back the colours of start-up and forgets the pens and brushes.
void ResetPaletteColours();

// What the device says about its colour table.
struct PaletteDevice {
    bool hasPalette = false;  // a display with a colour table
    int sizePalette = 0;      // entries of the table
    int numReserved = 0;      // entries the system keeps for itself
};

// The entries of the view's logical palette: C0..C9, M1..M10, the material table's colours when the view
// shows material colours (pass them, or nothing), then the caller's extra colours; as many as the device
// can take. No palette (nullopt) for a device without a colour table.
std::optional<std::vector<vh::ColorRef>> CreateAppPalette(
    const PaletteDevice& device, const std::vector<vh::ColorRef>& shownMaterialColours,
    const std::vector<vh::ColorRef>& extraColours);

// Recreates every pen and brush of the table from the current colours.
void CreateDrawingBrushes();
// Lets go of every pen and brush when the view ends; the colours stay.
void ReleaseDrawingBrushes();

// The objects by index; an index outside the table gives the black pen 0 or the white brush C1.
vh::Pen DrawingPen(int index);
vh::Brush FixedBrush(int index);
vh::Brush MaterialBrush(int index);
vh::Pen NullDrawingPen();

}  // namespace vh::framework
