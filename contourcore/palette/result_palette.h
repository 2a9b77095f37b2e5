#pragma once
// The logical palette of a CONTOUR program's view on a display with a colour table. The pens and brushes
// are the shared drawing set (framework/palette): every drawing of a CONTOUR program selects those and
// no others.
#include <optional>
#include <vector>

#include "framework/palette/palette.h"
#include "platform/gdi/gdi_types.h"

namespace vh::contourcore {

struct ResultPaletteEntry {
    vh::ColorRef colour = 0;  // the colour itself, without the palette-relative flag
    bool noCollapse = false;  // kept as an entry of its own, never mapped onto a system colour
};

// The drawing colours C0..C9, the default material colours M1..M10, every material's colour when the
// view shows material colours, the shading colours when it shows contour shading, then the caller's
// extra colours: as many as the device's table has room for beside the entries the system keeps.
// Every entry but the caller's is kept apart (noCollapse). None for a device without a colour table.
std::optional<std::vector<ResultPaletteEntry>> CreateResultPalette(
    const vh::framework::PaletteDevice& device, const std::vector<vh::ColorRef>& extraColours);

// The shading colours after `entriesSoFar` entries: n, one per band of the contour settings while the
// table has room with two entries to spare, taken along the settings' colour ramp. The first e run down
// the ramp from e / (n - 1), the rest up from there to its end, e being held below half the table's
// free entries. None for fewer than two bands.
std::vector<vh::ColorRef> ResultPaletteShadingColours(const vh::framework::PaletteDevice& device,
                                                      int entriesSoFar);

}  // namespace vh::contourcore
