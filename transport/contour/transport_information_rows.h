#pragma once
// The rows View Information shows in Mass Accumulation and Particle Information, each a label, a tab and
// a value: the system's and the selected elements' masses of the loaded step, and one point of a
// particle's path.
#include <string>
#include <vector>

#include "transport/contour/transport_display.h"

namespace vh::transport {

// The system mass of the loaded step (total, in fluids, on solids), then, once elements are selected
// (indexes into the element table), their count and the sums of their masses. An index outside the
// masses read adds nothing.
std::vector<std::string> MassAccumulationRows(const TransportDisplay& display,
                                              const std::vector<int>& selected);

// A point of a particle's path (both from 0).
struct PathPointPick {
    int particle = -1;
    int point = -1;
};

// The path point nearest the world point among those within the tolerances; particle -1 when none is.
PathPointPick NearestPathPoint(const TransportDisplay& display, double x, double y, double toleranceX,
                               double toleranceY);

// The title ("Particle " and its number from 1) and the rows of the picked path point; empty when the
// pick names no point of the paths.
std::string ParticleInformationTitle(const PathPointPick& pick);
std::vector<std::string> ParticleInformationRows(const TransportDisplay& display, const PathPointPick& pick);

}  // namespace vh::transport
