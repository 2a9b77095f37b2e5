#pragma once
// KeyIn / Material Properties of the transport problem (dialog 3070): the materials that carry flow, with
// their diffusion and adsorption functions, dispersivities, decay half-life, dry density and colour,
// edited row by row and stored whole by OK. The materials themselves come from the seepage mesh.
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/list_row.h"
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

// The list's columns in quarters of the dialog font's average character: number, the two functions, the
// four values, and the swatch from the last stop to 327.
inline constexpr int kMaterialColumnQuarters[] = {0, 24, 56, 88, 138, 188, 238, 286, 327};

// "%5d\t%d\t%d\t%11.4e\t%11.4e\t%11.4e\t%11.4e".
std::string TransportMaterialRowText(const TransportMaterialRecord& material);

// The checks of a row before it is put: each value a number of 0 or more (1053) and the longitudinal
// dispersivity not below the transverse one (1279); the material one that carries flow (1872). The id of
// the message of the first that fails and its field, or 0.
struct MaterialRowFault {
    int message = 0;
    int field = 0;
};
MaterialRowFault CheckTransportMaterialRow(const TransportMaterialRecord& material);

// "All materials are null -- change the material properties in Wendal." when no material carries flow;
// else the dialog.
int RunTransportMaterialDialog(vh::Window* owner);

}  // namespace vh::transport
