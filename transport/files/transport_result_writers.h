#pragma once
// The transport result files written whole, from the values of a step, through the rows of
// transport_result_layouts.h; the display's readers of the same files are in transport_result_readers.h.
// Each writer returns false as soon as a line cannot be written: the sink has said why, and the file is
// not to be kept.
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "framework/core/result_line_sink.h"
#include "transport/files/transport_result_layouts.h"
#include "transport/files/transport_result_readers.h"

namespace vh::transport {

// The node columns of a concentration file; the row of node i + 1 holds element i of each (a column
// shorter than the concentrations is written as 0 past its end).
struct TransportNodeColumns {
    std::span<const float> concentration;
    std::span<const float> massFlux;
    std::span<const float> sumMass;
    std::span<const float> totalHead;
    std::span<const float> waterFlux;
};

// The concentration file's row of node index i (from 0).
TransportConcentrationRow TransportConcentrationRowAt(const TransportNodeColumns& nodes, std::size_t i);

// The concentration file of a step (.cNN) or the initial state (.cin): a row for every node, in order.
bool WriteTransportConcentrationFile(ResultLineSink& out, const TransportResultHeader& header,
                                     const TransportNodeColumns& nodes);

// The rows of element index e (from 0): each with its element and point numbers and its reals in the
// file's column order, as NextTransportPointRow gives them back. The number of rows, or -1 to end the
// writing (the source has said why). At most kMaxTransportElementPoints rows.
constexpr int kMaxTransportElementPoints = 9;  // the highest integration order
using TransportPointRowSource = std::function<int(int e, TransportPointRow* rows)>;

// The line of one integration-point row of a file of that kind (.n, .k, .b or .a); empty for another kind.
std::string_view FormatTransportPointRow(vh::FixedRow& line, TransportResultKind kind,
                                         const TransportPointRow& r);

// A file of integration-point rows: Peclet and Courant numbers (.n), dispersion (.k), masses (.b, whose
// header states the system's masses) or particle properties (.a): the rows of every element in order.
bool WriteTransportPointFile(ResultLineSink& out, const TransportResultHeader& header,
                             TransportResultKind kind, int elementCount,
                             const TransportPointRowSource& source);

// What a flux section passes, and each element it crosses, as the solver summed them.
struct TransportCrossingSums {
    int element = 0;
    TransportFluxSums sums;
};
struct TransportSectionSums {
    TransportFluxSums sums;
    std::vector<TransportCrossingSums> crossings;
};

// The mass-flux file (.qNN): every section's summary, each followed by its blank line, then the rows of
// every section's crossings.
bool WriteTransportFluxFile(ResultLineSink& out, const TransportResultHeader& header,
                            std::span<const TransportSectionSums> sections);

// The particle file (.pNN, .pin): per particle in order its path's points, numbered from 1 with the path's
// point count (the rows' own particle, point and count are not read); a particle without points has no
// block. The header's particle count is what the step line states.
bool WriteTransportParticleFile(ResultLineSink& out, const TransportResultHeader& header,
                                std::span<const std::vector<TransportParticleRow>> paths);

}  // namespace vh::transport
