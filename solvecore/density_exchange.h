#pragma once
// The exchange of a density-dependent run between the transport solver (the master) and the seepage
// solver (its partner), written once for both: the requests the master hands over with the turn, the
// control words, and the records of the integration-point and node regions of the coupled run's shared
// block. The master lays the regions out for its mesh and writes their sizes into the control words; the
// partner takes the block only when every region is exactly the size its own mesh needs, and each side
// checks the numbers a record carries before it takes its values.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ipc/coupled_run.h"
#include "platform/ipc/shared_block.h"

namespace vh::solvecore {

// The turns of the run itself (after the questions of solvecore/partner_questions.h): the side that
// receives it reads the other's values and computes.
constexpr std::int32_t kDensityTurn = vh::kFirstCouplingRequest + 6;

// The control words.
enum DensityWord : int {
    kWordGoOn = 0,              // master: non-zero while the coupled run goes on
    kWordHalt = 1,              // master: Halt Iteration was pressed
    kWordIterate = 2,           // master: the step needs another iteration
    kWordSeepageConverged = 3,  // partner: its last iteration converged
    kWordSeepageRestarted = 4,  // partner: a seepage-face review restarted its iterations
    kWordExitAdjusted = 5,      // master: the exit boundary was adjusted and the iterations go on
    kWordPointBytes = 6,        // master, at creation: the integration-point region's size
    kWordNodeBytes = 7,         // master, at creation: the node region's size
    kDensityWordCount = 8,
};

struct DensityControl {
    std::int32_t words[kDensityWordCount];
};

// One integration point, elements in order and their points in order; written by the partner.
struct DensityPointRecord {
    std::int32_t element;  // 1-based
    std::int32_t point;    // 1-based within the element
    float vx, vy;          // Darcy velocity
    float waterContent;    // volumetric
};
static_assert(sizeof(DensityPointRecord) == 20);

// One node in node order: the partner writes the flux and the head, the master the concentration.
struct DensityNodeRecord {
    std::int32_t node;  // 1-based
    float flux;         // the nodal boundary flux
    float head;         // total head
    float concentration;
};
static_assert(sizeof(DensityNodeRecord) == 16);

constexpr const char* kDensityControlRegion = "density-control";
constexpr const char* kDensityPointRegion = "density-points";
constexpr const char* kDensityNodeRegion = "density-nodes";

// The master's regions for a mesh of that many integration points and nodes.
std::vector<vh::SharedRegionSpec> DensityRegions(std::size_t points, std::size_t nodes);

// The block's regions seen as the exchange's records.
struct DensityExchangeView {
    DensityControl* control = nullptr;
    DensityPointRecord* points = nullptr;
    DensityNodeRecord* nodes = nullptr;
    std::size_t pointCount = 0;
    std::size_t nodeCount = 0;

    std::int32_t& Word(DensityWord w) const { return control->words[w]; }
};

// The master's view of the block it made: writes the two size words and each record's numbers, so that
// the partner finds its mesh's order. False when a region is missing or of another size.
bool LayOutDensityExchange(const vh::SharedBlock& block, const std::vector<int>& pointsPerElement,
                           std::size_t nodes, DensityExchangeView& view);

// The partner's view: true only when every region and both size words are exactly what a mesh of these
// elements' integration points and that many nodes needs, and every record names its element, point or
// node in order.
bool OpenDensityExchange(const vh::SharedBlock& block, const std::vector<int>& pointsPerElement,
                         std::size_t nodes, DensityExchangeView& view);

// Whether the records still name their elements, points and nodes in order (the master checks before it
// reads what the partner wrote).
bool DensityRecordsInOrder(const DensityExchangeView& view, const std::vector<int>& pointsPerElement);

}  // namespace vh::solvecore
