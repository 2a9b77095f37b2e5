#include "seepage/solve/engine/flux_sections.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "fe/interpolation.h"
#include "fe/matrix_ops.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/boundary_values.h"
#include "seepage/solve/engine/element_geometry.h"
#include "seepage/solve/engine/element_matrices.h"
#include "seepage/solve/engine/engine_reporting.h"

using namespace vh::fe;

namespace vh::seepage {

namespace {

constexpr float kTolerance = 1e-10f;
ElementDensityLoadFunction g_densityLoad = nullptr;

bool Within(float v, float a, float b) {
    return std::min(a, b) <= v && v <= std::max(a, b);
}
bool Same(float ax, float ay, float bx, float by) {
    return std::fabs(ax - bx) < kTolerance && std::fabs(ay - by) < kTolerance;
}

// One straight segment, as the intersection cases see it.
struct Segment {
    float x1, y1, x2, y2;
    bool Vertical() const { return std::fabs(x2 - x1) < kTolerance; }
    bool Horizontal() const { return std::fabs(y2 - y1) < kTolerance; }
    float Slope() const { return (y2 - y1) / (x2 - x1); }
    float Intercept() const { return y1 - Slope() * x1; }
};

// `vertical` is vertical, `other` is not: the point on `other`'s line at vertical's x, within vertical's
// y range.
int MeetVertical(const Segment& vertical, const Segment& other, float& x, float& y) {
    if ((other.x1 < vertical.x1 && other.x2 < vertical.x1) ||
        (other.x1 > vertical.x1 && other.x2 > vertical.x1)) {
        return 0;
    }
    const float m = other.Slope();
    x = vertical.x1;
    y = m * vertical.x1 + (other.y1 - m * other.x1);
    return Within(y, vertical.y1, vertical.y2) ? 1 : 0;
}

// `horizontal` is horizontal, `other` is neither vertical nor horizontal.
int MeetHorizontal(const Segment& horizontal, const Segment& other, float& x, float& y) {
    if ((other.y1 < horizontal.y1 && other.y2 < horizontal.y1) ||
        (other.y1 > horizontal.y1 && other.y2 > horizontal.y1)) {
        return 0;
    }
    const float m = other.Slope();
    y = horizontal.y1;
    x = (horizontal.y1 - (other.y1 - m * other.x1)) / m;
    return Within(x, horizontal.x1, horizontal.x2) ? 1 : 0;
}

}  // namespace

void SetElementDensityLoadFunction(ElementDensityLoadFunction function) {
    g_densityLoad = function;
}

int IntersectLineSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float& x, float& y) {
    const Segment p{x1, y1, x2, y2};
    const Segment q{x3, y3, x4, y4};
    const float ends[4][2] = {{x1, y1}, {x1, y1}, {x2, y2}, {x2, y2}};
    const float others[4][2] = {{x3, y3}, {x4, y4}, {x3, y3}, {x4, y4}};
    for (int i = 0; i < 4; ++i) {
        if (Same(ends[i][0], ends[i][1], others[i][0], others[i][1])) {
            x = ends[i][0];
            y = ends[i][1];
            return 1;
        }
    }
    const bool pv = p.Vertical(), ph = p.Horizontal(), qv = q.Vertical(), qh = q.Horizontal();
    if ((pv && ph) || (qv && qh) || (pv && qv) || (ph && qh)) return 0;
    if (pv) return MeetVertical(p, q, x, y);
    if (qv) return MeetVertical(q, p, x, y);
    if (ph) return MeetHorizontal(p, q, x, y);
    if (qh) return MeetHorizontal(q, p, x, y);
    const float mp = p.Slope(), mq = q.Slope();
    if (mp == mq) return 0;
    const float bp = p.Intercept(), bq = q.Intercept();
    x = (bq - bp) / (mp - mq);
    y = mp * x + bp;
    return Within(x, x1, x2) && Within(y, y1, y2) && Within(x, x3, x4) && Within(y, y3, y4) ? 1 : 0;
}

namespace {

struct FoundPoint {
    float x, y;
    int line;  // 1-based line of the section
};

// The corners of an element: slots 1 to 3, or 1 to 4 for a quadrilateral.
int CornerCount(const SolverElement& element) {
    return element.nodes[3] != 0 ? 4 : 3;
}

bool LineMissesElement(const FluxSectionLine& line, const float* cx, const float* cy, int corners) {
    const float minX = std::min(line.x1, line.x2), maxX = std::max(line.x1, line.x2);
    const float minY = std::min(line.y1, line.y2), maxY = std::max(line.y1, line.y2);
    bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
    for (int i = 0; i < corners; ++i) {
        allLeft = allLeft && cx[i] < minX;
        allRight = allRight && cx[i] > maxX;
        allBelow = allBelow && cy[i] < minY;
        allAbove = allAbove && cy[i] > maxY;
    }
    return allLeft || allRight || allBelow || allAbove;
}

// Up to two points where the section crosses the element's straight corner-to-corner edges.
int FindCrossings(const SolverFluxSection& section, const SolverElement& element, FoundPoint* found) {
    const SolverProblem& p = g_solverProblem;
    const int corners = CornerCount(element);
    float cx[4], cy[4];
    for (int i = 0; i < corners; ++i) {
        cx[i] = p.nodes[element.nodes[i] - 1].x;
        cy[i] = p.nodes[element.nodes[i] - 1].y;
    }
    int count = 0;
    for (std::size_t k = 0; k < section.lines.size() && count < 2; ++k) {
        const FluxSectionLine& line = section.lines[k];
        if (LineMissesElement(line, cx, cy, corners)) continue;
        for (int i = 0; i < corners && count < 2; ++i) {
            const int j = (i + 1) % corners;
            float x = 0, y = 0;
            if (IntersectLineSegments(line.x1, line.y1, line.x2, line.y2, cx[i], cy[i], cx[j], cy[j], x, y)) {
                found[count++] = {x, y, static_cast<int>(k + 1)};
            }
        }
    }
    return count;
}

// The chord follows the section's direction.
bool SecondPointFirst(const SolverFluxSection& section, const FoundPoint& a, const FoundPoint& b) {
    if (a.line == b.line) {
        const FluxSectionLine& line = section.lines[a.line - 1];
        const double da = std::hypot(double{a.x} - line.x1, double{a.y} - line.y1);
        const double db = std::hypot(double{b.x} - line.x1, double{b.y} - line.y1);
        return db <= da;
    }
    // A closed polyline meeting itself inside the element runs from its last line into its first.
    const int lines = static_cast<int>(section.lines.size());
    return a.line == 1 && b.line == lines && lines > 2;
}

void SortNodesAroundChord(FluxSegment& segment) {
    const SolverProblem& p = g_solverProblem;
    const SolverElement& element = p.elements[segment.element - 1];
    for (int slot = 0; slot < 8; ++slot) {
        const int node = element.nodes[slot];
        segment.leftNodes[slot] = segment.rightNodes[slot] = 0;
        if (node <= 0) continue;
        const SolverNode& n = p.nodes[node - 1];
        const float c =
            (segment.yb - segment.ya) * (n.x - segment.xa) - (segment.xb - segment.xa) * (n.y - segment.ya);
        (c <= 0 ? segment.leftNodes : segment.rightNodes)[slot] = node;
    }
}

}  // namespace

int BuildFluxSectionSegments() {
    SolverProblem& p = g_solverProblem;
    try {
        for (FluxSectionTotals& totals : p.fluxSectionTotals) {
            totals.segmentCount = 0;
            totals.segments.clear();
        }
        for (int e = 0; e < p.ElementCount(); ++e) {
            const SolverElement& element = p.elements[e];
            for (std::size_t s = 0; s < p.fluxSections.size(); ++s) {
                const SolverFluxSection& section = p.fluxSections[s];
                FoundPoint found[2];
                if (FindCrossings(section, element, found) < 2) continue;
                const bool swap = SecondPointFirst(section, found[0], found[1]);
                const FoundPoint& first = swap ? found[1] : found[0];
                const FoundPoint& second = swap ? found[0] : found[1];
                FluxSegment segment;
                segment.element = e + 1;
                segment.xa = first.x;
                segment.ya = first.y;
                segment.xb = second.x;
                segment.yb = second.y;
                FluxSectionTotals& totals = p.fluxSectionTotals[s];
                totals.segments.push_back(segment);
                totals.segmentCount = static_cast<int>(totals.segments.size());
            }
        }
    } catch (const std::bad_alloc&) {
        ReportSeepageMessage(1138);
        return 0;
    }
    for (FluxSectionTotals& totals : p.fluxSectionTotals) {
        for (FluxSegment& segment : totals.segments) SortNodesAroundChord(segment);
    }
    return 1;
}

namespace {

bool ComputeSegmentFlux(FluxSegment& segment) {
    const SolverProblem& p = g_solverProblem;
    const int e = segment.element - 1;
    const SolverElement& element = p.elements[e];
    if (p.materials[element.material - 1].conductivityFunction == 0) return true;
    float k[64], m[64];
    if (!ComputeSeepageElementMatrices(e, k, m, 1)) return false;
    float load[8] = {};
    int nodeCount = 0;
    const bool density = p.analysisType == kDensity;
    if (density) {
        for (int node : element.nodes) nodeCount += node > 0 ? 1 : 0;
        if (!g_densityLoad || !g_densityLoad(e, load)) return false;
    }
    const bool storage = IsTimeDependent(p.analysisType);
    const float dt = CurrentTimeIncrement();
    segment.seepage = segment.storage = segment.gravity = 0;
    for (int i = 0; i < 8; ++i) {
        if (segment.leftNodes[i] <= 0) continue;
        const NodeHeadRecord& hi = p.nodeHeads[segment.leftNodes[i] - 1];
        for (int j = 0; j < 8; ++j) {
            if (segment.rightNodes[j] <= 0) continue;
            const NodeHeadRecord& hj = p.nodeHeads[segment.rightNodes[j] - 1];
            segment.seepage += (hi.head - hj.head) * k[8 * i + j];
            if (storage) {
                const float change = (hi.head + hj.head) / 2 - (hi.previousHead + hj.previousHead) / 2;
                segment.storage += (change * m[8 * i + j]) * (1 / dt);
            }
            if (density) segment.gravity += (load[i] - load[j]) / nodeCount;
        }
    }
    return true;
}

}  // namespace

int ComputeFluxSectionFluxes() {
    SolverProblem& p = g_solverProblem;
    for (FluxSectionTotals& totals : p.fluxSectionTotals) {
        for (FluxSegment& segment : totals.segments) {
            if (!ComputeSegmentFlux(segment)) return 0;
        }
    }
    for (FluxSectionTotals& totals : p.fluxSectionTotals) {
        totals.seepage = totals.storage = totals.gravity = 0;
        for (FluxSegment& segment : totals.segments) {
            if (segment.seepage > 0) segment.storage = -segment.storage;
            totals.seepage += segment.seepage;
            totals.storage += segment.storage;
            totals.gravity += segment.gravity;
        }
    }
    return 1;
}

int FindEdgeBoundaryMidsideNodes() {
    SolverProblem& p = g_solverProblem;
    for (SolverEdgeBoundary& edge : p.edgeBoundaries) {
        edge.midsideNode = 0;
        if (edge.element1 == 0) return 0;
        const SolverElement& element = p.elements[edge.element1 - 1];
        const int c = CornerCount(element);
        for (int i = 1; i <= c; ++i) {
            if (element.nodes[i - 1] != edge.lowerNode) continue;
            const int next = i == c ? 1 : i + 1;
            const int previous = i == 1 ? c : i - 1;
            if (element.nodes[next - 1] == edge.higherNode) {
                edge.midsideNode = element.nodes[i + 4 - 1];
                break;
            }
            if (element.nodes[previous - 1] == edge.higherNode) {
                edge.midsideNode = element.nodes[previous + 4 - 1];
                break;
            }
        }
    }
    return 1;
}

namespace {
bool IsUnitFluxNode(const SolverNode& node) {
    return vh::seepage::IsUnitFluxKind(node.boundaryType);
}
}  // namespace

int ComputePlanViewNodeAreas() {
    SolverProblem& p = g_solverProblem;
    for (SolverNode& node : p.nodes) node.planArea = 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[e];
        const bool hasUnitFluxNode =
            std::any_of(std::begin(element.nodes), std::end(element.nodes),
                        [&](int n) { return n > 0 && IsUnitFluxNode(p.nodes[n - 1]); });
        const int function = p.materials[element.material - 1].conductivityFunction;
        if (!hasUnitFluxNode || function == 0 || p.conductivityFunctions[function - 1].points.empty())
            continue;

        float coordinates[16];
        GetElementNodeCoordinates(e, coordinates);
        IntegrationPoint table[kMaxIntegrationPoints];
        GetIntegrationPoints(table, element.integrationOrder);
        float lumped[64] = {}, term[64];
        for (int g = 0; g < element.integrationOrder; ++g) {
            PointGeometry point;
            ComputePointGeometry(element, coordinates, table[g].s, table[g].t, point);
            if (!(point.determinant > 0)) {
                ReportElementAreaError(e + 1, false);
                return 0;
            }
            ComputeOuterProduct(term, point.n, point.n, 8);
            ScaleMatrix(term, point.determinant * table[g].ws * table[g].wt, 8, 8);
            AddMatrix(lumped, term, 8, 8);
        }
        // The diagonal is scaled to carry the element's whole area.
        double total = 0, diagonal = 0;
        for (int i = 0; i < 64; ++i) total += lumped[i];
        for (int i = 0; i < 8; ++i) diagonal += lumped[9 * i];
        for (int slot = 0; slot < 8; ++slot) {
            const int node = element.nodes[slot];
            if (node > 0 && IsUnitFluxNode(p.nodes[node - 1])) {
                p.nodes[node - 1].planArea += static_cast<float>(lumped[9 * slot] * total / diagonal);
            }
        }
    }
    return 1;
}

namespace {

bool PlanViewUnitFluxes() {
    SolverProblem& p = g_solverProblem;
    for (int number = 1; number <= p.NodeCount(); ++number) {
        SolverNode& node = p.nodes[number - 1];
        if (!IsUnitFluxNode(node)) continue;
        float q = node.constantBoundaryValue;
        if (node.boundaryFunction != 0 && !EvaluateBoundaryFunction(number, node.boundaryFunction, q))
            return false;
        node.qFlux = node.planArea * q;
    }
    return true;
}

bool ModifierFactor(int node, int function, float& factor) {
    factor = 1;
    return function == 0 || EvaluateModifierFactor(node, function, factor) == 1;
}

bool EdgeUnitFluxes() {
    SolverProblem& p = g_solverProblem;
    for (const SolverEdgeBoundary& edge : p.edgeBoundaries) {
        SolverNode& a = p.nodes[edge.lowerNode - 1];
        SolverNode& b = p.nodes[edge.higherNode - 1];
        const float t = p.elements[edge.element1 - 1].thickness;
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const bool mid = edge.midsideNode != 0;
        float wa, wb, wm = 0;
        if (p.view == kAxisymmetric) {
            const float ra = a.x, rb = b.x;
            wa = mid ? ra * t * length / 6 : (2 * ra + rb) * t * length / 6;
            wb = mid ? rb * t * length / 6 : (ra + 2 * rb) * t * length / 6;
            if (mid) wm = (ra + rb) * t * length / 3;
        } else {
            wa = wb = mid ? length * t / 6 : length * t / 2;
            if (mid) wm = 4 * length * t / 6;
        }
        float q = edge.unitFlux;
        if (edge.boundaryFunction != 0 &&
            !EvaluateBoundaryFunction(edge.lowerNode, edge.boundaryFunction, q)) {
            return false;
        }
        float fa, fb, fm = 1;
        if (!ModifierFactor(edge.lowerNode, edge.modifierFunction, fa) ||
            !ModifierFactor(edge.higherNode, edge.modifierFunction, fb) ||
            (mid && !ModifierFactor(edge.midsideNode, edge.modifierFunction, fm))) {
            return false;
        }
        a.qFlux += fa * q * wa;
        a.qWeight += wa;
        b.qFlux += fb * q * wb;
        b.qWeight += wb;
        if (mid) {
            SolverNode& m = p.nodes[edge.midsideNode - 1];
            m.qFlux += fm * q * wm;
            m.qWeight += wm;
        }
    }
    return true;
}

}  // namespace

int ComputeUnitFluxBoundaryFluxes() {
    SolverProblem& p = g_solverProblem;
    for (SolverNode& node : p.nodes) node.qFlux = node.qWeight = 0;
    const bool ok = p.view == kPlanView ? PlanViewUnitFluxes() : EdgeUnitFluxes();
    return ok ? 1 : 0;
}

}  // namespace vh::seepage
