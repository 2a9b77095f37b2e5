/*
 * Builds pens and brushes from two tables of current colours and hands out copies by index. The
 * objects are made on the first request and kept in g_drawingObjects until they are released or
 * reset. A colour edited after that shows only once CreateDrawingBrushes runs again, or after a
 * release followed by a new request.
 */
#include "framework/palette/palette.h"

#include <algorithm>

namespace vh::framework {

namespace {

// The position is the colour's index, which DrawingColour, the pen table and the fallback to brush
// 1 (white) rely on; reordering changes all of them.
constexpr std::array<vh::ColorRef, kDrawingColourCount> kStartDrawingColours = {
    0x02F2F2F2,  // light grey
    0x02FFFFFF,  // white
    0x02000000,  // black
    0x027F7F7F,  // grey
    0x02007F00,  // dark green
    0x02FFFF00,  // cyan
    0x02FF0000,  // blue
    0x0200FFFF,  // yellow
    0x02FF00FF,  // magenta
    0x020000FF,  // red
};

constexpr std::array<vh::ColorRef, kDefaultMaterialColourCount> kStartMaterialColours = {
    0x0280FFFF, 0x0280FFBF, 0x0280FF80, 0x02BFFF80, 0x02FFFF80,
    0x02FFBF80, 0x02FF80BF, 0x02BF80FF, 0x028080FF, 0x0280BFFF,
};

// Positions in the drawing colour table, not colour values.
enum DrawingColour { kBlack = 2, kDarkGreen = 4, kCyan = 5, kBlue = 6, kRed = 9 };

struct PenDefinition {
    int style;
    int colour;
};

// The position is the index DrawingPen takes. Each entry names a colour by index, so the pens
// follow the current drawing colours and not the start-up ones.
constexpr std::array<PenDefinition, kDrawingPenCount> kPens = {{
    {PS_SOLID, kBlack},
    {PS_SOLID, kDarkGreen},
    {PS_SOLID, kCyan},
    {PS_SOLID, kBlue},
    {PS_SOLID, kRed},
    {PS_DOT, kBlack},
    {PS_DOT, kDarkGreen},
    {PS_DOT, kCyan},
    {PS_DASH, kBlue},
    {PS_DOT, kRed},
    {PS_SOLID, kBlack},
    {PS_DASH, kBlack},
}};

vh::Brush SolidBrush(vh::ColorRef colour) {
    vh::Brush brush;
    brush.style = BS_SOLID;
    brush.color = colour;
    return brush;
}

}  // namespace

PaletteColours g_paletteColours{kStartDrawingColours, kStartMaterialColours};
DrawingObjects g_drawingObjects;

void ResetPaletteColours() {
    g_paletteColours.drawing = kStartDrawingColours;
    g_paletteColours.material = kStartMaterialColours;
    // Also clears the created flag, so the next request builds the objects from the restored
    // colours.
    g_drawingObjects = DrawingObjects{};
}

std::optional<std::vector<vh::ColorRef>> CreateAppPalette(
    const PaletteDevice& device, const std::vector<vh::ColorRef>& shownMaterialColours,
    const std::vector<vh::ColorRef>& extraColours) {
    if (!device.hasPalette) return std::nullopt;
    // A table of 256 entries with 20 reserved leaves 236; a device reporting more reserved than
    // total entries gets 0 and an empty palette.
    std::size_t usable = static_cast<std::size_t>(std::max(device.sizePalette - device.numReserved, 0));
    std::vector<vh::ColorRef> entries;
    auto add = [&](vh::ColorRef colour) {
        // Colours beyond the usable count are dropped without notice and duplicates take an entry
        // each, so the order of the loops below is the order of priority. With 236 usable entries,
        // the 20 fixed and default material colours leave 216 for the rest.
        if (entries.size() < usable) entries.push_back(vh::PlainColor(colour));
    };
    for (vh::ColorRef c : g_paletteColours.drawing) add(c);
    for (vh::ColorRef c : g_paletteColours.material) add(c);
    for (vh::ColorRef c : shownMaterialColours) add(c);
    for (vh::ColorRef c : extraColours) add(c);
    return entries;
}

void CreateDrawingBrushes() {
    DrawingObjects& objects = g_drawingObjects;
    for (int i = 0; i < kDefaultMaterialColourCount; ++i)
        objects.materialBrushes[i] = SolidBrush(g_paletteColours.material[i]);
    objects.nullPen = vh::Pen{PS_NULL, 0, g_paletteColours.drawing[kBlack]};
    for (int i = 0; i < kDrawingColourCount; ++i)
        objects.fixedBrushes[i] = SolidBrush(g_paletteColours.drawing[i]);
    // width 1 in the view's 0.1 mm units draws one device pixel
    for (int i = 0; i < kDrawingPenCount; ++i)
        objects.pens[i] = vh::Pen{kPens[i].style, 1, g_paletteColours.drawing[kPens[i].colour]};
    // Set last; the accessors test it to decide whether the tables need building.
    objects.created = true;
}

void ReleaseDrawingBrushes() {
    g_drawingObjects = DrawingObjects{};
}

vh::Pen DrawingPen(int index) {
    // Makes the accessor usable at any time, including after ReleaseDrawingBrushes.
    if (!g_drawingObjects.created) CreateDrawingBrushes();
    if (index < 0 || index >= kDrawingPenCount) index = 0;
    return g_drawingObjects.pens[index];
}

vh::Brush FixedBrush(int index) {
    if (!g_drawingObjects.created) CreateDrawingBrushes();
    if (index < 0 || index >= kDrawingColourCount) index = 1;
    return g_drawingObjects.fixedBrushes[index];
}

vh::Brush MaterialBrush(int index) {
    if (!g_drawingObjects.created) CreateDrawingBrushes();
    // An index outside the table gives the fixed white brush, not the first material's.
    if (index < 0 || index >= kDefaultMaterialColourCount) return FixedBrush(1);
    return g_drawingObjects.materialBrushes[index];
}

vh::Pen NullDrawingPen() {
    if (!g_drawingObjects.created) CreateDrawingBrushes();
    return g_drawingObjects.nullPen;
}

}  // namespace vh::framework
