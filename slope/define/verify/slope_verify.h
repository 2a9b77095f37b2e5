#pragma once
// Verify of a slope problem: the point lists put in left-to-right order, references to missing points
// purged, coincident points merged, soils and soil lines compacted together, and then the checks of the
// sizes, the coordinate range, the geometry's edges, the slip-surface definition, the segments of every
// list, the surface pressure lines, the tension-crack line and the order of the soil lines. Every step
// logs its caption, every finding a line; a run stopped by the user keeps the repairs made so far.
#include "slope/files/slope_records.h"

namespace vh::definecore {
class VerifyLog;
}

namespace vh::slope {

struct SlopeProblem;

// Reverses the list (up to its first 0) when its first point lies right of its last: 1 when reversed. A
// list naming a missing point at either end is left to the purge.
int OrderPointsLeftToRight(const SlopeProblem& problem, PointList& list);
// Every list of the problem in that order: soil lines, pressure lines, piezometric lines, pressure
// contours, the tension-crack line and the fully specified slip surfaces.
void OrderAllPointLists(SlopeProblem& problem);

// The checks each return 0 when the user stopped the run (the compaction also when memory ran out), else 1.
int VerifySoilLines(SlopeProblem& problem, vh::definecore::VerifyLog& log);
int CompactSoilsAndLines(SlopeProblem& problem);
int VerifySizeLimits(const SlopeProblem& problem, vh::definecore::VerifyLog& log);
int CheckSlopeDataRange(const SlopeProblem& problem, vh::definecore::VerifyLog& log);
int VerifyLineEndsAtEdges(const SlopeProblem& problem, vh::definecore::VerifyLog& log);
// Checks the slip-surface definition and puts its corners in order.
int VerifySlipSurfaceData(SlopeProblem& problem, vh::definecore::VerifyLog& log);
int VerifySegmentsAndOrder(const SlopeProblem& problem, vh::definecore::VerifyLog& log);

// The whole run, marking the problem modified when it repaired anything. True when every step ran to the
// end (the summary logged), false when stopped or when a repair ran out of memory (after the message).
bool VerifySlopeProblem(SlopeProblem& problem, vh::definecore::VerifyLog& log);

}  // namespace vh::slope
