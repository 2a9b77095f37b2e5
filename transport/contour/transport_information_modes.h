#pragma once
// View / Mass Accumulation and View / Particle Information of the transport display, in the shared View
// Information dialog: the masses of the loaded step summed over the elements the user selects by clicks
// and dragged rectangles (hatched on the view), and the point of a particle path nearest a click (framed
// on the view).
#include <cstdint>
#include <vector>

#include "contourcore/problem/result_problem.h"
#include "platform/gdi/device_context.h"
#include "transport/contour/transport_display.h"
#include "transport/contour/transport_information_rows.h"

namespace vh::transport {

constexpr int kModeMassAccumulation = 15;
constexpr int kModeParticleInformation = 16;
constexpr int kCmdMassAccumulation = 140;
constexpr int kCmdParticleInformation = 141;

// What the two tools have chosen: a flag per element chosen for the sums, and the path point shown.
struct TransportInformationChoice {
    std::vector<std::uint8_t> selected;
    PathPointPick point;
};

// The indexes of the chosen elements, in table order.
std::vector<int> SelectedElements(const TransportInformationChoice& choice);

// A click (press and release near together): the element under both points; a drag: every element whose
// corner nodes all lie inside the rectangle of the two points. Each joins the chosen ones; true when any
// did.
bool SelectElementsBetween(const vh::contourcore::ResultProblem& problem, TransportInformationChoice& choice,
                           double x1, double y1, double x2, double y2, bool click);

// The two tools and their kinds of the View Information dialog, over the display and the choice (neither
// owned).
void RegisterTransportInformationKinds(TransportDisplay& display, TransportInformationChoice& choice);

// The commands: the mode starts and the dialog opens (Particle Information with the paths shown); chosen
// again, the mode ends.
void MassAccumulationCommand();
void ParticleInformationCommand();

// The chosen elements hatched in Mass Accumulation, the chosen path point framed in Particle Information.
void DrawTransportInformationMarks(vh::DeviceContext& dc, int pageFlag, const TransportDisplay& display,
                                   const TransportInformationChoice& choice);

}  // namespace vh::transport
