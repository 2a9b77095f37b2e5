#pragma once
// The flow paths of the shown problem (FieldOf(g_resultProblem).flowPaths): traced from a clicked point and
// stored, found and deleted by a click or a dragged rectangle, and traced again from their start points
// when a problem opens and when Element Regions changes which elements are shown.
#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/gdi/geometry.h"

namespace vh::contourcore {

struct ResultProblem;
struct FlowPathRecord;

// Traces the path through the world point and stores it in the first free record, or a new one. 1 when
// a path was stored. A path that stopped at a no-flow boundary or circled is stored, and when `clicked`
// (the Flow Paths mode) the user is told so; a path that meets a zero field is not stored, and told of
// always.
int TraceFlowPath(double x, double y, bool clicked);

// Record `index` (from 0) freed; trailing free records leave the table. 1, or 0 for no such path.
int DeleteFlowPath(int index);

// Deletes every traced path whose points all lie in the world rectangle of the two corners (bounds
// included). 1 when the rectangle has an area, else 0 (nothing done).
int DeleteFlowPathsInRectangle(double x1, double y1, double x2, double y2);

// The index of the first traced path that passes within the pick radius of the world point, or -1.
int FindFlowPathAtPoint(double x, double y);

// The view area (device pixels) that a traced path covers, with a margin for its line; false for a
// free record or one without a traced segment.
bool FlowPathUpdateRect(const FlowPathRecord& record, vh::Rect* rect);

// Every record in use traced again from its start point into the same record. A record whose path
// cannot be traced keeps its start point, untraced, for the drawing file.
void RetraceStoredFlowPaths(ResultProblem& problem);

// After Element Regions: every path traced again over the elements now shown; the drawing changed.
void RefreshFlowPathsAfterRegionChange();

// Asks a trace in progress to end at its next step (from any thread); a new trace clears it.
void RequestFlowPathStop();

}  // namespace vh::contourcore
