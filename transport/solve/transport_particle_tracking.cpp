#include "transport/solve/transport_particle_tracking.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "fe/element_index.h"
#include "fe/extrapolation.h"
#include "fe/interpolation.h"
#include "fe/point_location.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "transport/solve/transport_messages.h"

namespace vh::transport {

namespace {

constexpr int kMovesPerElement = 8;
// Past a crossing a particle is placed this share of its move into the next element.
constexpr double kBeyondCrossing = 0.001;

// The tables as the element index reads them: numbered elements and nodes.
struct IndexNode {
    std::int32_t number;
    float x, y;
};
struct IndexElement {
    std::int32_t number;
    std::int32_t nodes[8];
};

}  // namespace

// What a run of particle tracking holds beside the problem: the index of the elements, which corner sides
// have an element on either side, and the time up to which the seepage results in memory hold.
class ParticleTracker::Impl {
  public:
    Impl(const TransportJob& job, SeepageSource& seepage) : job_(job), p_(job.problem), seepage_(seepage) {}

    bool Prepare() {
        try {
            firstAtNode_.assign(p_.nodes.size() + 2, 0);
            nodeStamp_.assign(p_.nodes.size(), 0);
            job_.run.poreVelocity.assign(2 * p_.nodes.size(), 0.0);
            for (std::size_t e = 0; e < p_.elements.size(); ++e) {
                for (int i = 0; i < Corners(p_.elements[e]); ++i)
                    ++firstAtNode_[static_cast<std::size_t>(p_.elements[e].nodes[i])];
            }
            // The elements at each corner node, node by node.
            for (std::size_t i = 1; i < firstAtNode_.size(); ++i) firstAtNode_[i] += firstAtNode_[i - 1];
            atNode_.resize(static_cast<std::size_t>(firstAtNode_.back()));
            for (std::size_t e = p_.elements.size(); e-- > 0;) {
                for (int i = 0; i < Corners(p_.elements[e]); ++i)
                    atNode_[static_cast<std::size_t>(
                        --firstAtNode_[static_cast<std::size_t>(p_.elements[e].nodes[i])])] =
                        static_cast<std::int32_t>(e + 1);
            }
        } catch (const std::bad_alloc&) {
            job_.Message(kMsgNoMemory);
            return false;
        }
        return true;
    }

    // The seepage results of time t, unless those in memory hold for it.
    bool SeepageFor(double t) {
        if (loaded_ && t >= validFrom_ && t <= flowTime_) return true;
        float flowTime = 0;
        if (!seepage_.Load(job_, static_cast<float>(t), flowTime) || !job_.Active()) return false;
        // The nodes' velocities are worked out as the particles come to them; a point without water is
        // refused at once, as when every node's was worked out here.
        if (!EveryPointHasWater(job_) || !job_.Active()) return false;
        ++stamp_;
        loaded_ = true;
        validFrom_ = p_.seepage.analysisKind == kTransientSeepage ? t : -1e300;
        flowTime_ = flowTime;
        return true;
    }

    // Moves the particle up to the step's time, its path the points it passed.
    bool Track(TransportParticle& particle, int number, double stepTime) {
        particle.path.clear();
        for (;;) {
            if (!job_.Active()) return false;
            bool done = false;
            if (!Move(particle, number, stepTime, done)) return false;
            particle.path.push_back(
                {particle.x, particle.y, particle.elapsedTime, particle.distance, particle.element});
            if (done) return true;
        }
    }

  private:
    static int Corners(const SolverElement& element) { return element.nodes[3] != 0 ? 4 : 3; }
    const TransportNode& Node(std::int32_t number) const {
        return p_.nodes[static_cast<std::size_t>(number - 1)];
    }

    // Where a particle can be: an element of a material that carries water and finite in both directions.
    bool Carries(int element) const {
        if (element < 1) return false;
        const SolverElement& e = p_.elements[static_cast<std::size_t>(element - 1)];
        return p_.Active(e) && e.infinityX == 0 && e.infinityY == 0;
    }

    // Whether the element holds the point (on a side counts), in double.
    bool Inside(int number, double x, double y) const {
        const SolverElement& e = p_.elements[static_cast<std::size_t>(number - 1)];
        const int corners = Corners(e);
        bool negative = false, positive = false;
        for (int i = 0; i < corners; ++i) {
            const TransportNode &a = Node(e.nodes[i]), &b = Node(e.nodes[(i + 1) % corners]);
            const double side = (double{b.x} - a.x) * (y - a.y) - (double{b.y} - a.y) * (x - a.x);
            negative = negative || side < 0;
            positive = positive || side > 0;
        }
        return !(negative && positive);
    }

    // The element under the point: the one given when it holds it, else the highest that does (0: none).
    // Only a path past an element's corner asks: the index is built then.
    int Locate(double x, double y, int current) {
        if (current >= 1 && Inside(current, x, y)) return current;
        if (index_.Empty()) {
            try {
                nodes_.reserve(p_.nodes.size());
                for (std::size_t i = 0; i < p_.nodes.size(); ++i)
                    nodes_.push_back({static_cast<std::int32_t>(i + 1), p_.nodes[i].x, p_.nodes[i].y});
                elements_.reserve(p_.elements.size());
                for (std::size_t e = 0; e < p_.elements.size(); ++e) {
                    IndexElement element{static_cast<std::int32_t>(e + 1), {}};
                    std::copy(std::begin(p_.elements[e].nodes), std::end(p_.elements[e].nodes),
                              element.nodes);
                    elements_.push_back(element);
                }
                index_.Build(elements_, nodes_);
            } catch (const std::bad_alloc&) {
                return 0;
            }
        }
        return index_.FindLastElementContaining(elements_, nodes_, static_cast<float>(x),
                                                static_cast<float>(y)) +
               1;
    }

    // The largest corner-to-corner extent of the element, in x and y together.
    double Size(const SolverElement& e) const {
        double dx = 0, dy = 0;
        for (int i = 0; i < 3; ++i) {
            if (e.nodes[i + 1] == 0) continue;
            const TransportNode &a = Node(e.nodes[i]), &b = Node(e.nodes[i + 1]);
            dx = std::max(dx, std::fabs(double{a.x} - b.x));
            dy = std::max(dy, std::fabs(double{a.y} - b.y));
        }
        return std::sqrt(dx * dx + dy * dy);
    }

    // The pore velocity at the point, from the element's nodes through its shape functions.
    void VelocityAt(const SolverElement& e, double x, double y, double& vx, double& vy) {
        const int corners = Corners(e);
        float c[8] = {};
        for (int i = 0; i < corners; ++i) {
            c[2 * i] = Node(e.nodes[i]).x;
            c[2 * i + 1] = Node(e.nodes[i]).y;
        }
        float s = 0, t = 0;
        if (!vh::fe::MapPointToElementLocal(&s, &t, static_cast<float>(x), static_cast<float>(y), c, corners))
            s = t = corners == 4 ? 0.0f : 1.0f / 3.0f;
        double n[8] = {};
        vh::fe::ComputeShapeFunctions(n, s, t, e.nodes);
        vx = vy = 0;
        for (int k = 0; k < 8; ++k) {
            if (e.nodes[k] == 0) continue;
            EnsureNodeVelocity(e, k);
            const std::size_t node = static_cast<std::size_t>(e.nodes[k] - 1);
            vx += n[k] * job_.run.poreVelocity[2 * node];
            vy += n[k] * job_.run.poreVelocity[2 * node + 1];
        }
    }

    // The pore velocity of the node in slot k of element e, from every element at the node in the elements'
    // order, as ComputeNodalPoreVelocities gives it; worked out once for the seepage results in memory.
    void EnsureNodeVelocity(const SolverElement& e, int k) {
        const std::int32_t node = e.nodes[k];
        std::uint32_t& stamp = nodeStamp_[static_cast<std::size_t>(node - 1)];
        if (stamp == stamp_) return;
        stamp = stamp_;
        // A mid-side node's elements are among those at the side's first corner.
        const auto at = static_cast<std::size_t>(k < 4 ? node : e.nodes[k - 4]);
        double sx = 0, sy = 0;
        int count = 0;
        for (std::int32_t i = firstAtNode_[at]; i < firstAtNode_[at + 1]; ++i) {
            const int other = atNode_[static_cast<std::size_t>(i)] - 1;
            const SolverElement& element = p_.elements[static_cast<std::size_t>(other)];
            if (!p_.Active(element)) continue;
            int slot = -1;
            for (int j = 0; j < 8; ++j)
                if (element.nodes[j] == node) slot = j;
            if (slot < 0) continue;
            float nodalX[8] = {}, nodalY[8] = {};
            ElementNodalPoreVelocities(job_, other, nodalX, nodalY);
            for (int j = 0; j < 8; ++j) {
                if (element.nodes[j] != node) continue;
                sx += nodalX[j];
                sy += nodalY[j];
                ++count;
            }
        }
        double* v = &job_.run.poreVelocity[2 * static_cast<std::size_t>(node - 1)];
        v[0] = count ? sx / count : 0.0;
        v[1] = count ? sy / count : 0.0;
    }

    // The element on the other side of element `number`'s corner side from node a to node b, 0 for a side
    // of the mesh.
    int Across(int number, std::int32_t a, std::int32_t b) const {
        const auto from = static_cast<std::size_t>(a);
        for (std::int32_t k = firstAtNode_[from]; k < firstAtNode_[from + 1]; ++k) {
            const std::int32_t other = atNode_[static_cast<std::size_t>(k)];
            if (other == number) continue;
            const SolverElement& e = p_.elements[static_cast<std::size_t>(other - 1)];
            for (int i = 0; i < Corners(e); ++i)
                if (e.nodes[i] == b) return other;
        }
        return 0;
    }

    // Where the move from (x0, y0) by (dx, dy) leaves element `number`, in double whatever the coordinates'
    // size: the share of the move up to the side it leaves by and the element beyond that side (0: none).
    // False when the move stays inside.
    bool Crossing(int number, double x0, double y0, double dx, double dy, double& share, int& beyond) const {
        const SolverElement& e = p_.elements[static_cast<std::size_t>(number - 1)];
        const int corners = Corners(e);
        double cx = 0, cy = 0;
        for (int i = 0; i < corners; ++i) {
            cx += double{Node(e.nodes[i]).x} / corners;
            cy += double{Node(e.nodes[i]).y} / corners;
        }
        bool crossed = false;
        for (int i = 0; i < corners; ++i) {
            const TransportNode &a = Node(e.nodes[i]), &b = Node(e.nodes[(i + 1) % corners]);
            const double ex = double{b.x} - a.x, ey = double{b.y} - a.y;
            // Only a move outward through the side leaves by it, whichever way the corners wind.
            double nx = ey, ny = -ex;
            if (nx * (cx - a.x) + ny * (cy - a.y) > 0) nx = -nx, ny = -ny;
            if (nx * dx + ny * dy <= 0) continue;
            const double denominator = dx * ey - dy * ex;
            if (denominator == 0) continue;
            const double wx = double{a.x} - x0, wy = double{a.y} - y0;
            const double along = (wx * ey - wy * ex) / denominator;  // of the move
            const double onSide = (wx * dy - wy * dx) / denominator;
            if (along < 0 || along > 1 || onSide < 0 || onSide > 1) continue;
            if (crossed && along >= share) continue;
            crossed = true;
            share = along;
            beyond = Across(number, e.nodes[i], e.nodes[(i + 1) % corners]);
        }
        return crossed;
    }

    // One move of at most an eighth of the element: the time advances by the planned increment, or the
    // share of it up to a crossing, so that it advances whatever the coordinates' size.
    bool Move(TransportParticle& particle, int number, double stepTime, bool& done) {
        const int e = particle.element;
        if (!Carries(e) || particle.elapsedTime >= stepTime) {
            done = true;
            return true;
        }
        if (!SeepageFor(particle.elapsedTime)) return false;
        const SolverElement& element = p_.elements[static_cast<std::size_t>(e - 1)];
        double vx = 0, vy = 0;
        VelocityAt(element, particle.x, particle.y, vx, vy);
        if (p_.trackingDirection == kBackwardTracking) vx = -vx, vy = -vy;
        const double speed = std::hypot(vx, vy);
        if (!(speed >= 1e-30)) {
            // Still water: the particle stays where it is for the rest of the step.
            if (!restTold_) job_.channel.PanelLine(vh::LoadResString(kStrParticleAtRest));
            restTold_ = true;
            particle.elapsedTime = stepTime;
            done = true;
            return true;
        }
        double dt = Size(element) / speed / kMovesPerElement;
        if (particle.elapsedTime + dt >= stepTime) {
            dt = stepTime - particle.elapsedTime;
            done = true;
        }
        const double x0 = particle.x, y0 = particle.y, t0 = particle.elapsedTime;
        double x = x0 + dt * vx, y = y0 + dt * vy, t = t0 + dt;
        int found = e;
        double share = 0;
        int beyond = 0;
        if (Crossing(e, x0, y0, dt * vx, dt * vy, share, beyond)) {
            // Into another element it goes on from a little beyond the side, within the same step; through
            // a side of the mesh it has left the flow system and stops on the side.
            if (beyond != 0) {
                share = std::min(share + kBeyondCrossing, 1.0);
                // Past a corner the point may lie in an element beside the one across the side.
                const double bx = x0 + share * dt * vx, by = y0 + share * dt * vy;
                if (!Inside(beyond, bx, by)) {
                    const int located = Locate(bx, by, 0);
                    if (located != 0 && Inside(located, bx, by)) beyond = located;
                }
            }
            x = x0 + share * dt * vx;
            y = y0 + share * dt * vy;
            t = t0 + share * dt;
            found = Carries(beyond) ? beyond : 0;
            done = found == 0 || (done && share >= 1.0);
        }
        if (x == x0 && y == y0 && t == t0) {
            job_.Message(kMsgParticleStuck, vh::Format("%d", number) + vh::LoadResString(kStrParticleStuck));
            return false;
        }
        particle.distance += std::hypot(x - x0, y - y0);
        particle.x = x;
        particle.y = y;
        particle.elapsedTime = t;
        particle.element = found;
        return true;
    }

    const TransportJob& job_;
    TransportProblem& p_;
    SeepageSource& seepage_;
    std::vector<IndexNode> nodes_;
    std::vector<IndexElement> elements_;
    vh::fe::ElementIndex index_;
    std::vector<std::int32_t>
        firstAtNode_;                   // by node number: where its elements begin in atNode_, to the next
    std::vector<std::int32_t> atNode_;  // the elements at each corner node
    // By node: the seepage results (stamp_) its velocity was last worked out for.
    std::vector<std::uint32_t> nodeStamp_;
    std::uint32_t stamp_ = 0;
    bool loaded_ = false;
    double validFrom_ = 0, flowTime_ = -1;
    bool restTold_ = false;
};

ParticleTracker::ParticleTracker(const TransportJob& job, SeepageSource& seepage)
    : impl_(std::make_unique<Impl>(job, seepage)) {}

ParticleTracker::~ParticleTracker() = default;

bool ParticleTracker::Prepare() {
    return impl_->Prepare();
}

bool ParticleTracker::SeepageFor(double t) {
    return impl_->SeepageFor(t);
}

bool ParticleTracker::Track(TransportParticle& particle, int number, double stepTime) {
    return impl_->Track(particle, number, stepTime);
}

bool ElementNodalPoreVelocities(const TransportJob& job, int e, float* nodalX, float* nodalY) {
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const int n = element.integrationOrder;
    float vx[9] = {}, vy[9] = {};
    for (int g = 0; g < n && g < 9; ++g) {
        const float w = job.PointValue(job.run.waterContent, 1, e, 0, g);
        if (std::fabs(w) < 1e-25f) return false;
        vx[g] = job.PointValue(job.run.velocity, 2, e, 0, g) / w;
        vy[g] = job.PointValue(job.run.velocity, 2, e, 1, g) / w;
    }
    if (n >= 4) {
        vh::fe::ExtrapolateGaussValuesToNodes(element.nodes, n, vx, nodalX);
        vh::fe::ExtrapolateGaussValuesToNodes(element.nodes, n, vy, nodalY);
    } else {
        float x[8] = {}, y[8] = {};
        for (int k = 0; k < 8; ++k) {
            if (element.nodes[k] == 0) continue;
            x[k] = p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].x;
            y[k] = p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].y;
        }
        vh::fe::ExtrapolateLowOrderGaussValues(element.nodes, n, vx, x, y, nodalX);
        vh::fe::ExtrapolateLowOrderGaussValues(element.nodes, n, vy, x, y, nodalY);
    }
    return true;
}

bool EveryPointHasWater(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        for (int g = 0; g < element.integrationOrder; ++g) {
            if (std::fabs(job.PointValue(job.run.waterContent, 1, e, 0, g)) < 1e-25f) {
                job.Message(kMsgZeroWaterContent);
                return false;
            }
        }
    }
    return true;
}

int ComputeNodalPoreVelocities(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    std::vector<double> sums;
    std::vector<int> counts;
    try {
        sums.assign(2 * p.nodes.size(), 0.0);
        counts.assign(p.nodes.size(), 0);
        run.poreVelocity.resize(2 * p.nodes.size(), 0.0);
    } catch (const std::bad_alloc&) {
        job.Message(kMsgNoMemory);
        return 0;
    }
    if (!EveryPointHasWater(job)) return 0;
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        if (!p.Active(element)) continue;
        float nodalX[8] = {}, nodalY[8] = {};
        ElementNodalPoreVelocities(job, e, nodalX, nodalY);
        for (int k = 0; k < 8; ++k) {
            if (element.nodes[k] == 0) continue;
            const std::size_t node = static_cast<std::size_t>(element.nodes[k] - 1);
            sums[2 * node] += nodalX[k];
            sums[2 * node + 1] += nodalY[k];
            ++counts[node];
        }
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) continue;
        run.poreVelocity[2 * i] = sums[2 * i] / counts[i];
        run.poreVelocity[2 * i + 1] = sums[2 * i + 1] / counts[i];
    }
    return 1;
}

int RunParticleTracking(const TransportJob& job, SeepageSource& seepage) {
    TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    if (p.particles.empty()) {
        job.Message(kMsgNoParticles);
        return 0;
    }
    ParticleTracker tracker(job, seepage);
    if (!tracker.Prepare()) return 0;
    const int steps = static_cast<int>(p.timeSteps.size());
    for (int step = std::max(run.startStep, 1); step <= steps; ++step) {
        if (!job.Active()) return 0;
        run.currentStep = step;
        job.channel.currentStep.store(step);
        const TimeStepRecord& record = p.timeSteps[static_cast<std::size_t>(step - 1)];
        // A step not saved is tracked with the next saved one, which takes every particle up to its time.
        if (record.saveFlag != 1) continue;
        int inside = 0;
        for (std::size_t k = 0; k < p.particles.size(); ++k) {
            if (!tracker.Track(p.particles[k], static_cast<int>(k + 1), record.elapsedTime)) return 0;
            inside += p.particles[k].element > 0 ? 1 : 0;
        }
        run.particlesInside = inside;
        const int outside = static_cast<int>(p.particles.size()) - inside;
        job.channel.PanelLine(vh::Format("%5d\t\t%d\t\t%d", step, inside, outside));
        if (job.results && !job.results->Write(job)) return 0;
        if (!job.Active()) return 0;
        if (inside == 0) {
            job.channel.PanelLine(vh::LoadResString(kStrAllParticlesLeft));
            return 1;
        }
    }
    return 1;
}

}  // namespace vh::transport
