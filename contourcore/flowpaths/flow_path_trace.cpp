#include "contourcore/flowpaths/flow_path_trace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "contourcore/edgelist/result_edge_list.h"
#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "fe/interpolation.h"
#include "fe/point_location.h"

namespace vh::contourcore {

namespace {

constexpr int kStepDivisor = 8;
// Repeats of a recent element that mark a pass as circling: more than the step divisor plus 3.
constexpr int kRepeatLimit = kStepDivisor + 3;
constexpr std::size_t kHistoryLength = 10;
// How far past a crossing point the path continues into the next element, as a part of the step.
constexpr double kCrossingNudge = 0.001;
constexpr std::size_t kMaxStepsOnAnyMesh = 1'000'000;

struct Corners {
    float xy[8] = {};
    std::int32_t nodes[4] = {};
    int count = 0;
};

// The element's corner coordinates in its order; false when a corner names no node.
bool GetCorners(const FlowField& f, const ResultElement& e, Corners& c) {
    c.count = e.nodes[3] != 0 ? 4 : 3;
    for (int k = 0; k < c.count; ++k) {
        const ResultNode* node = UsedResultNode(f.nodes, e.nodes[k]);
        if (!node) return false;
        c.nodes[k] = e.nodes[k];
        c.xy[2 * k] = node->x;
        c.xy[2 * k + 1] = node->y;
    }
    return true;
}

bool Contains(const FlowField& f, const ResultElement& e, float x, float y) {
    if (e.number == 0) return false;
    Corners c;
    return GetCorners(f, e, c) && fe::IsPointInsideElement(x, y, c.xy, c.count) != 0;
}

// An element the path may be located in: a material with a model, shown, and an infinite element only
// while infinite elements are shown.
bool Accepts(const FlowField& f, const ResultElement& e) {
    const ResultMaterial* material = ElementMaterial(e, f.materials);
    if (!material || material->model == 0 || material->hidden != 0) return false;
    return f.infiniteElementsShown || !IsInfiniteResultElement(e);
}

// The outward search from slot `start`: the slot itself, one below, one above, two below and so on.
// 1-based number of the first element holding the point, or 0.
std::int32_t SearchOutward(const FlowField& f, std::ptrdiff_t start, float x, float y) {
    const auto count = static_cast<std::ptrdiff_t>(f.elements.size());
    if (count == 0) return 0;
    start = std::clamp<std::ptrdiff_t>(start, 0, count - 1);
    for (std::ptrdiff_t d = 0; start - d >= 0 || start + d < count; ++d) {
        const std::ptrdiff_t below = start - d;
        if (below >= 0 && Contains(f, f.elements[below], x, y)) return static_cast<std::int32_t>(below + 1);
        const std::ptrdiff_t above = start + d;
        if (d > 0 && above < count && Contains(f, f.elements[above], x, y))
            return static_cast<std::int32_t>(above + 1);
    }
    return 0;
}

// The element under the point from slot `start` outward, refused (0) when the path may not be in it.
std::int32_t LocateFlowElement(const FlowField& f, std::ptrdiff_t start, float x, float y) {
    const std::int32_t found = SearchOutward(f, start, x, y);
    if (found == 0 || !Accepts(f, f.elements[static_cast<std::size_t>(found) - 1])) return 0;
    return found;
}

double NodeValue(const FlowField& f, std::int32_t number, int slot) {
    if (number < 1 || static_cast<std::size_t>(number) > f.values.size() || slot < 0 ||
        slot >= kNodeValueSlots)
        return 0;
    return f.values[static_cast<std::size_t>(number) - 1].values[slot];
}

// The field at the point, interpolated over the element's nodes.
void GetFlowVelocity(const FlowField& f, const ResultElement& e, const Corners& c, float x, float y,
                     double& vx, double& vy) {
    float s = 0, t = 0;
    if (!fe::MapPointToElementLocal(&s, &t, x, y, c.xy, c.count)) {
        // No inverse here (the point lies just outside a strongly distorted element): the element's
        // centre stands for it.
        s = t = c.count == 4 ? 0.0f : 1.0f / 3.0f;
    }
    float n[8] = {};
    fe::ComputeShapeFunctions(n, s, t, e.nodes);
    vx = vy = 0;
    for (int k = 0; k < 8; ++k) {
        if (e.nodes[k] == 0 || n[k] == 0) continue;
        vx += n[k] * NodeValue(f, e.nodes[k], f.slots.vx);
        vy += n[k] * NodeValue(f, e.nodes[k], f.slots.vy);
    }
}

class Tracer {
  public:
    Tracer(const FlowField& field, const std::atomic<bool>* stopRequest)
        : f_(field), stopRequest_(stopRequest), maxSteps_(MaxFlowStepsPerPass(field.elements.size())) {}

    FlowTrace Run(float x, float y) {
        FlowTrace trace;
        element_ = LocateFlowElement(f_, static_cast<std::ptrdiff_t>(f_.elements.size() / 2), x, y);
        if (element_ == 0) return trace;
        start_ = FlowPathPoint{0, x, y, element_};
        x_ = x;
        y_ = y;
        downstream_.push_back(start_);
        for (;;) {
            if (stepsInPass_ >= maxSteps_ ||
                (stopRequest_ && stopRequest_->load(std::memory_order_relaxed))) {
                if (EndStuckPass()) break;
                continue;
            }
            if (!Step()) {
                trace.outcome = FlowTraceOutcome::ZeroVelocity;
                return trace;
            }
            ++stepsInPass_;
            if (element_ == 0) {
                if (backward_) break;
                StartBackwardPass();
            }
            if (Repeats(element_)) {
                if (++repeats_ > kRepeatLimit) {
                    if (EndStuckPass()) break;
                }
            } else {
                Remember(element_);
            }
        }
        std::reverse(upstream_.begin(), upstream_.end());
        trace.outcome = FlowTraceOutcome::Traced;
        trace.stopped = stopped_;
        trace.points = MergeFlowPasses(upstream_, downstream_);
        return trace;
    }

  private:
    // The pass circles or may go no further: marked stopped; the backward pass starts afresh after the
    // forward one. True when the trace is over.
    bool EndStuckPass() {
        stopped_ = true;
        if (backward_) return true;
        StartBackwardPass();
        historyCount_ = 0;
        repeats_ = 0;
        return false;
    }

    void StartBackwardPass() {
        x_ = start_.x;
        y_ = start_.y;
        element_ = start_.element;
        backward_ = true;
        time_ = 0;
        stepsInPass_ = 0;
    }

    // Whether the element is that of 9 or of 10 remembered steps earlier.
    bool Repeats(std::int32_t element) const {
        for (std::size_t back : {std::size_t{9}, std::size_t{10}}) {
            if (historyCount_ >= back &&
                history_[(historyNext_ + kHistoryLength - back) % kHistoryLength] == element)
                return true;
        }
        return false;
    }

    void Remember(std::int32_t element) {
        history_[historyNext_] = element;
        historyNext_ = (historyNext_ + 1) % kHistoryLength;
        historyCount_ = std::min(historyCount_ + 1, kHistoryLength);
    }

    // One step of an eighth of the element's extent along the field (against it going backward). False
    // when the field is zero at the point: the path can go no further.
    bool Step() {
        const ResultElement& e = f_.elements[static_cast<std::size_t>(element_) - 1];
        Corners c;
        if (!GetCorners(f_, e, c)) return false;
        double ex = 0, ey = 0;
        for (int k = 0; k + 1 < c.count; ++k) {
            ex = std::max(ex, std::fabs(static_cast<double>(c.xy[2 * k + 2]) - c.xy[2 * k]));
            ey = std::max(ey, std::fabs(static_cast<double>(c.xy[2 * k + 3]) - c.xy[2 * k + 1]));
        }
        double vx = 0, vy = 0;
        GetFlowVelocity(f_, e, c, x_, y_, vx, vy);
        if (backward_) {
            vx = -vx;
            vy = -vy;
        }
        // Only a field that is zero stops the path: flow along an axis has one component exactly 0.
        const double speed = std::sqrt(vx * vx + vy * vy);
        if (!(speed > 0) || !std::isfinite(speed)) return false;
        const double dt = std::sqrt(ex * ex + ey * ey) / speed / kStepDivisor;
        const float px = x_, py = y_;
        x_ = static_cast<float>(x_ + vx * dt);
        y_ = static_cast<float>(y_ + vy * dt);
        // The search for the element under the new point starts with the element itself, so the element
        // changes exactly when the point has left it (or the path may not be in it). Which element it
        // entered is the crossed side's business; the search itself, which scans the whole table for a
        // point that left the mesh, is only needed when no side was found crossed.
        if (!fe::IsPointInsideElement(x_, y_, c.xy, c.count) || !Accepts(f_, e))
            CrossSide(e, c, element_, px, py, vx * dt, vy * dt);

        const double dx = static_cast<double>(x_) - px, dy = static_cast<double>(y_) - py;
        const double elapsed = std::sqrt(dx * dx + dy * dy) / speed;
        time_ += backward_ ? -elapsed : elapsed;
        (backward_ ? upstream_ : downstream_)
            .push_back(FlowPathPoint{static_cast<float>(time_), x_, y_, element_});
        return true;
    }

    // The step left element `from`: the side it crossed names the next element through the edge list
    // (none on the mesh boundary). The path ends on a boundary side, or continues just inside the next
    // element.
    void CrossSide(const ResultElement& e, const Corners& c, std::int32_t from, float px, float py, double sx,
                   double sy) {
        double kx = 0, ky = 0;
        int side = -1;
        std::int32_t next = 0;
        for (int k = 0; k < c.count; ++k) {
            const int k2 = (k + 1) % c.count;
            if (!IntersectStepWithSide(c.xy[2 * k], c.xy[2 * k + 1], c.xy[2 * k2], c.xy[2 * k2 + 1], px, py,
                                       x_, y_, kx, ky))
                continue;
            side = k;
            int position = 0;
            if (FindEdgeByNodes(c.nodes[k], c.nodes[k2], f_.edges, position) == 1) {
                const EdgeRecord& edge = f_.edges[static_cast<std::size_t>(position)];
                if (edge.element2 == 0) {
                    next = 0;
                    break;
                }
                if (edge.element1 == from) {
                    next = edge.element2;
                    break;
                }
                if (edge.element2 == from) {
                    next = edge.element1;
                    break;
                }
            }
            next = LocateFlowElement(f_, from - 1, static_cast<float>(kx + kCrossingNudge * sx),
                                     static_cast<float>(ky + kCrossingNudge * sy));
            if (next == 0) break;
        }
        // No side found crossed (the step passed through a corner within the tolerance): the element
        // under the step's end, if any, takes the path on from there.
        if (side < 0) {
            element_ = LocateFlowElement(f_, from - 1, x_, y_);
            return;
        }
        element_ = next;
        if (next == 0) {
            x_ = static_cast<float>(kx);
            y_ = static_cast<float>(ky);
            const int k2 = (side + 1) % c.count;
            if (NodeValue(f_, e.nodes[side], f_.slots.noFlow) == 0 &&
                NodeValue(f_, e.nodes[k2], f_.slots.noFlow) == 0)
                stopped_ = true;
        } else if (next != from) {
            x_ = static_cast<float>(kx + kCrossingNudge * sx);
            y_ = static_cast<float>(ky + kCrossingNudge * sy);
        }
    }

    const FlowField& f_;
    const std::atomic<bool>* stopRequest_;
    const std::size_t maxSteps_;
    FlowPathPoint start_;
    float x_ = 0, y_ = 0;
    std::int32_t element_ = 0;
    bool backward_ = false;
    bool stopped_ = false;
    double time_ = 0;
    std::size_t stepsInPass_ = 0;
    std::array<std::int32_t, kHistoryLength> history_{};
    std::size_t historyNext_ = 0;
    std::size_t historyCount_ = 0;
    int repeats_ = 0;
    std::vector<FlowPathPoint> upstream_;
    std::vector<FlowPathPoint> downstream_;
};

bool Between(double v, double a, double b) {
    return v >= std::min(a, b) && v <= std::max(a, b);
}

}  // namespace

FlowField MakeFlowField(const ResultProblem& problem, FlowPathSlots slots, bool infiniteElementsShown) {
    return FlowField{problem.nodes,        FieldOf(problem).nodeValues, problem.elements,
                     problem.materials,    FieldOf(problem).edges,      slots,
                     infiniteElementsShown};
}

std::size_t MaxFlowStepsPerPass(std::size_t elementCount) {
    return std::min(16 * elementCount + 1000, kMaxStepsOnAnyMesh);
}

FlowTrace TraceFlowPoints(const FlowField& field, float x, float y, const std::atomic<bool>* stopRequest) {
    return Tracer(field, stopRequest).Run(x, y);
}

std::int32_t FlowSegmentElement(const FlowField& field, const FlowPathPoint& a, const FlowPathPoint& b) {
    if (a.element == b.element || b.element == 0) return a.element;
    if (a.element == 0) return b.element;
    const float mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const std::int32_t found = SearchOutward(field, a.element, mx, my);
    return found != 0 ? found : a.element;
}

bool IsFlowSegmentShown(const FlowField& field, std::int32_t element) {
    if (element < 1 || static_cast<std::size_t>(element) > field.elements.size()) return true;
    const ResultElement& e = field.elements[static_cast<std::size_t>(element) - 1];
    if (IsInfiniteResultElement(e)) return field.infiniteElementsShown;
    const ResultMaterial* material = ElementMaterial(e, field.materials);
    return !material || material->hidden == 0;
}

std::vector<FlowPathPoint> MergeFlowPasses(const std::vector<FlowPathPoint>& upstream,
                                           const std::vector<FlowPathPoint>& downstream) {
    std::vector<FlowPathPoint> merged;
    merged.reserve(upstream.size() + downstream.size());
    std::merge(upstream.begin(), upstream.end(), downstream.begin(), downstream.end(),
               std::back_inserter(merged),
               [](const FlowPathPoint& a, const FlowPathPoint& b) { return a.time < b.time; });
    return merged;
}

bool IntersectStepWithSide(double ax, double ay, double bx, double by, double px, double py, double qx,
                           double qy, double& cx, double& cy) {
    constexpr double kTolerance = 1e-10;
    const bool sideVertical = std::fabs(bx - ax) < kTolerance,
               sideHorizontal = std::fabs(by - ay) < kTolerance;
    const bool stepVertical = std::fabs(qx - px) < kTolerance,
               stepHorizontal = std::fabs(qy - py) < kTolerance;
    if ((sideVertical && sideHorizontal) || (stepVertical && stepHorizontal)) return false;
    if ((sideVertical && stepVertical) || (sideHorizontal && stepHorizontal)) return false;
    if (sideVertical) {
        if (!Between(ax, px, qx)) return false;
        cx = ax;
        cy = py + (qy - py) * (ax - px) / (qx - px);
        return Between(cy, ay, by);
    }
    if (sideHorizontal && !stepVertical) {
        if (!Between(ay, py, qy)) return false;
        cy = ay;
        cx = px + (qx - px) * (ay - py) / (qy - py);
        return Between(cx, ax, bx);
    }
    if (stepHorizontal) {
        if (!Between(py, ay, by)) return false;
        cy = py;
        cx = ax + (bx - ax) * (py - ay) / (by - ay);
        return Between(cx, px, qx);
    }
    if (stepVertical) {
        if (!Between(px, ax, bx)) return false;
        cx = px;
        cy = ay + (by - ay) * (px - ax) / (bx - ax);
        return Between(cy, py, qy);
    }
    const double k1 = (by - ay) / (bx - ax), k2 = (qy - py) / (qx - px);
    if (k1 == k2) return false;
    cx = (py - ay + k1 * ax - k2 * px) / (k1 - k2);
    cy = ay + k1 * (cx - ax);
    const bool onSide = std::fabs(k1) > 1 ? Between(cy, ay, by) : Between(cx, ax, bx);
    const bool onStep = std::fabs(k2) > 1 ? Between(cy, py, qy) : Between(cx, px, qx);
    return onSide && onStep;
}

}  // namespace vh::contourcore
