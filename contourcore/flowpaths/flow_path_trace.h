#pragma once
// The path a particle takes through the nodal velocity field of the loaded step: traced forward with the
// field and backward against it from a start point, element by element, crossing from one element to its
// neighbour through the result edge list. The tracing reads the tables only; storing the path is the
// caller's (flow_paths.h).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "contourcore/fieldproduct/flow_path_slots.h"
#include "contourcore/fieldtables/edge_record.h"
#include "contourcore/fieldtables/field_records.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_records.h"

namespace vh::contourcore {

// What the tracing reads of a problem.
struct FlowField {
    const std::vector<ResultNode>& nodes;
    const std::vector<ResultNodeValues>& values;
    const std::vector<ResultElement>& elements;
    const std::vector<ResultMaterial>& materials;
    const std::vector<EdgeRecord>& edges;
    FlowPathSlots slots;
    bool infiniteElementsShown = false;
};

FlowField MakeFlowField(const ResultProblem& problem, FlowPathSlots slots, bool infiniteElementsShown);

struct FlowPathPoint {
    float time = 0;  // from the start point: negative upstream, positive downstream
    float x = 0;
    float y = 0;
    std::int32_t element = 0;  // 1-based; 0 where the path left the mesh
};

enum class FlowTraceOutcome {
    Traced,
    NotInMesh,     // the start point lies in no element, or in one whose material has no model
    ZeroVelocity,  // the path met a point where the field is zero and cannot go on
};

struct FlowTrace {
    FlowTraceOutcome outcome = FlowTraceOutcome::NotInMesh;
    // A pass ended at a no-flow boundary, circled in a few elements, ran out of steps or was asked to stop.
    bool stopped = false;
    // Upstream end first, through the start point (time 0), to the downstream end.
    std::vector<FlowPathPoint> points;
};

// A pass ends, as though stuck, after this many steps: 16 an element of the table and 1000 more, at
// most a million. A step is an eighth of its element's extent and no chord of an element is longer than
// twice its extent, so a path that visits every element once needs fewer than 16 steps an element: more
// can only be a cycle that the short loop check missed. The million keeps a pass on the largest meshes
// to about half a second.
std::size_t MaxFlowStepsPerPass(std::size_t elementCount);

// Traces the path through (x, y). `stopRequest`, when given, may be set from any thread: the pass in
// progress then ends at its next step as a stuck one does.
FlowTrace TraceFlowPoints(const FlowField& field, float x, float y,
                          const std::atomic<bool>* stopRequest = nullptr);

// The element (1-based) of the path's segment between two of its points, as the stored path gives it:
// their common element, the non-zero one, or, between two different elements, the element found under
// the segment's middle from the first one's on.
std::int32_t FlowSegmentElement(const FlowField& field, const FlowPathPoint& a, const FlowPathPoint& b);

// Whether a segment in the element is drawn: its material is shown by Element Regions; an infinite
// element's segments while infinite elements are shown.
bool IsFlowSegmentShown(const FlowField& field, std::int32_t element);

// Merges the two passes, each in time order, into one list in time order (the upstream pass first on
// equal times).
std::vector<FlowPathPoint> MergeFlowPasses(const std::vector<FlowPathPoint>& upstream,
                                           const std::vector<FlowPathPoint>& downstream);

// Where the step P-Q meets the side A-B, end points included (tolerance 1e-10 for degenerate, vertical
// and horizontal lines; parallel lines never meet).
bool IntersectStepWithSide(double ax, double ay, double bx, double by, double px, double py, double qx,
                           double qy, double& cx, double& cy);

}  // namespace vh::contourcore
