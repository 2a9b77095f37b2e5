#pragma once
// The display's readers of the transport solver's result files (layouts in transport_result_layouts.h).
// Every number that becomes an index is checked against the table it indexes, rows are taken by their
// numbers, and a file cut off or holding a number that is not finite is refused; a file that cannot be
// taken leaves its failing line for the caller's message.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/step_result_input.h"
#include "transport/files/transport_result_layouts.h"

namespace vh::transport {

using ResultFileRead = vh::framework::ResultFileRead;

// The transport rows run to 100 characters: a shorter cut would lose their last value.
inline constexpr int kTransportResultLineChars = 104;

class TransportResultInput : public vh::framework::StepResultInput {
  public:
    TransportResultInput() : StepResultInput(kTransportResultLineChars) {}
};

// What a file says before its rows: its step line and, in the mass file, the system's masses.
struct TransportFileHead {
    TransportStepLine step;
    std::string stepLine;  // as read, for a message about it
    double totalMass = 0;
    double fluidMass = 0;
    double solidMass = 0;
};

// Opens a result file of `kind` and reads it through the rule over its rows (the mass-flux file through the
// rule over its section summaries). Malformed when the step line has no elapsed time (a particle file no
// particle count), a mass file lacks a system mass, or the file ends first.
ResultFileRead OpenTransportResultFile(TransportResultInput& in, const std::string& path,
                                       TransportResultKind kind, TransportFileHead& head,
                                       std::string& failedLine);

// A concentration file: per node slot (node number - 1) the concentration, mass flux, summed mass, total
// head and water flux, and whether the row held all six values (only then are its heads the step's). A
// row for every node of the table, each taken into the slot its number names.
enum TransportConcentrationColumn {
    kColumnConcentration = 0,
    kColumnMassFlux,
    kColumnSumMass,
    kColumnTotalHead,
    kColumnWaterFlux,
    kTransportConcentrationColumns
};
struct TransportConcentrationValues {
    float elapsedTime = 0;
    std::vector<std::array<float, kTransportConcentrationColumns>> nodes;
    std::vector<std::uint8_t> whole;
};
ResultFileRead ReadTransportConcentrationFile(const std::string& path, int nodeCount,
                                              TransportConcentrationValues& values, std::string& failedLine);

// A row of an integration-point file (.n, .k, .b, .a): element, point and the reals after them.
struct TransportPointRow {
    int element = 0;
    int point = 0;
    int realCount = 0;  // the reals the row held
    double reals[6] = {};
};
// The next row of `kind` with at least `required` reals, and as many as a row of the kind was ever written
// with: 1 a row, 0 the end of the file, -1 a line that is no such row or was cut off (it stays in the
// input's Line()).
int NextTransportPointRow(TransportResultInput& in, TransportResultKind kind, TransportPointRow& row,
                          int required);

// The fluxes of a flux section in a mass-flux file: total, advective, dispersive, stored and decayed.
using TransportSectionFluxes = std::array<float, 5>;
// Every section of the table (section number - 1) named once by a summary line; a summary with an '='
// holds its total, advective and dispersive fluxes from its 29th character on (stored and decayed 0). The
// rule before the element rows ends the summaries.
ResultFileRead ReadTransportFluxFile(const std::string& path, int sectionCount,
                                     std::vector<TransportSectionFluxes>& fluxes, std::string& failedLine);

// One point of a particle's path.
struct TransportPathPoint {
    float x = 0;
    float y = 0;
    float elapsedTime = 0;
    float distance = 0;
    float averageSpeed = 0;
};
// A particle file: the step's elapsed time and, per particle (particle number - 1), the points of its path
// the file holds. The step line must name `particleCount` particles; a block for each comes in particle
// order, its points numbered 1 to its count.
struct TransportParticleStep {
    float elapsedTime = 0;
    std::vector<std::vector<TransportPathPoint>> paths;
};
ResultFileRead ReadTransportParticleFile(const std::string& path, int particleCount,
                                         TransportParticleStep& step, std::string& failedLine);

}  // namespace vh::transport
