/*
 * Computes, one element at a time, the matrices of dispersion, storage, decay, advection and
 * boundary flux, and the dissolved and adsorbed masses. IntegrateTransportElement drives the
 * matrices: TransportPointProperties feeds water content, dispersion and adsorption to the shared
 * scalar integrator and records the point coefficients in the run's tables on the way. The exit
 * matrix reads those coefficients back, so the scalar integration has to come first. Failures
 * travel upwards as codes and become messages in ReportTransportElementFailure. The sorbed decay
 * vector and the masses walk the integration points through ForEachPoint instead.
 */
#include "transport/solve/transport_element_matrices.h"

#include <algorithm>
#include <cmath>

#include "fe/advection_integration.h"
#include "fe/interpolation.h"
#include "fe/line_integration.h"
#include "fe/scalar_integration.h"
#include "numerics/function_spline.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "transport/solve/transport_dispersion.h"
#include "transport/solve/transport_messages.h"

using namespace vh::fe;

namespace vh::transport {

namespace {

// The caller has to turn away a function without points first; the callers here do so, each in its
// own way: a failure code, a zero slope or no sorbed mass.
float Evaluate(const SolverFunction& f, float x) {
    return vh::numerics::EvaluateFunctionSpline(f.points.data(), static_cast<int>(f.points.size()), x);
}

// The corners' local coordinates, counter-clockwise as the shape functions number them.
constexpr float kQuadCorners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr float kTriangleCorners[3][2] = {{0, 0}, {1, 0}, {0, 1}};

// A corner count other than 4 is read as a triangle, so k must then stay below 3.
void CornerAt(int corners, int k, float& s, float& t) {
    s = corners == 4 ? kQuadCorners[k][0] : kTriangleCorners[k][0];
    t = corners == 4 ? kQuadCorners[k][1] : kTriangleCorners[k][1];
}

// The greatest distance in x and in y between the ends of the element's corner sides.
void CornerExtents(const TransportProblem& p, const SolverElement& element, double& dx, double& dy) {
    // Mid-side nodes take no part. Corners (0, 0), (3, 0), (3, 2) and (0, 2) give 3 and 2. Node
    // numbers count from 1, hence the 1 taken off before each lookup.
    const int corners = CornerCount(element.nodes);
    dx = dy = 0;
    for (int k = 0; k < corners; ++k) {
        const TransportNode& a = p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)];
        const TransportNode& b = p.nodes[static_cast<std::size_t>(element.nodes[(k + 1) % corners] - 1)];
        dx = std::max(dx, std::fabs(static_cast<double>(a.x) - b.x));
        dy = std::max(dy, std::fabs(static_cast<double>(a.y) - b.y));
    }
}

// Answers the scalar integrator's questions about one element's points. Tensor stores the water
// content that Capacity uses, so for each point Tensor has to be called first. Both also write
// what they find into the run's tables, and a refusal leaves its reason in failure, because the
// integrator's own result does not carry it. The object points into the problem's tables, which
// must not be resized while it lives.
class TransportPointProperties final : public PointProperties {
  public:
    TransportPointProperties(const TransportJob& job, int e) : job_(job), e_(e) {
        const TransportProblem& p = job.problem;
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        material_ = &p.MaterialOf(element);
        // Function numbers count from 1, and 0 means that the material has none; the diffusion
        // coefficient then stays 0.
        if (material_->diffusionFunction > 0)
            diffusion_ = &p.diffusionFunctions[static_cast<std::size_t>(material_->diffusionFunction - 1)];
        CornerExtents(p, element, extentX_, extentY_);
    }

    bool Tensor(int g, const float*, float* tensor) override {
        std::vector<float>& points = job_.run.waterContent;
        const float theta = job_.PointValue(points, 1, e_, 0, g);
        thetas_[g] = theta;
        // Refused before the divisions by theta below, which would otherwise give an unbounded
        // velocity.
        if (std::fabs(theta) < 1e-25f) return Fail(kElementZeroWaterContent);
        double diffusion = 0;
        if (diffusion_) {
            if (diffusion_->points.empty()) return Fail(kElementDiffusionEmpty);
            // The function holds the base-10 logarithm of the coefficient: a value of -5 at this
            // water content gives 1e-5.
            diffusion = std::pow(10.0, static_cast<double>(Evaluate(*diffusion_, theta)));
        }
        // The table holds the water flux per unit of total area; dispersion needs the velocity
        // inside the pores. A flux of 0.2 at a water content of 0.4 gives 0.5.
        const double vx = job_.PointValue(job_.run.velocity, 2, e_, 0, g) / static_cast<double>(theta);
        const double vy = job_.PointValue(job_.run.velocity, 2, e_, 1, g) / static_cast<double>(theta);
        const DispersionTensor d =
            ComputeDispersion(vx, vy, material_->longitudinal, material_->transverse, diffusion);
        const GridNumbers numbers = ComputeGridNumbers(vx, vy, d, extentX_, extentY_, job_.Increment());
        // The order of this list has to match the coefficient indices, such as kDxx and kDxy, by
        // which ExitMatrix reads the table. The tensor is recorded without theta, while the
        // integrator below gets it multiplied by theta.
        const float recorded[kPointCoefficients] = {
            static_cast<float>(d.xx), static_cast<float>(d.yy), static_cast<float>(d.xy), numbers.pecletX,
            numbers.pecletY,          numbers.courantX,         numbers.courantY};
        for (int q = 0; q < kPointCoefficients; ++q)
            job_.PointValue(job_.run.coefficients, kPointCoefficients, e_, q, g) = recorded[q];
        tensor[0] = static_cast<float>(theta * d.xx);
        tensor[1] = tensor[2] = static_cast<float>(theta * d.xy);
        tensor[3] = static_cast<float>(theta * d.yy);
        return true;
    }
    bool Capacity(int g, const float* n, float& capacity) override {
        // AdsorptionSlope would quietly return 0 for a function without points, so the case is
        // caught here and reported as a failure.
        if (material_->adsorptionFunction > 0 &&
            job_.problem.adsorptionFunctions[static_cast<std::size_t>(material_->adsorptionFunction - 1)]
                .points.empty())
            return Fail(kElementDiffusionEmpty);
        const float slope = AdsorptionSlope(job_, e_, n);
        job_.PointValue(job_.run.masses, kPointMasses, e_, kAdsorptionSlope, g) = slope;
        // Sorption adds to the storage of the pore water: theta 0.3, dry density 1.5 and slope 0.2
        // give a capacity of 0.6. A single point with a nonzero term marks the whole element as
        // adsorbing, which decides how its decay matrix is built.
        const float sorbed = material_->dryDensity * slope;
        if (sorbed != 0) adsorbs_ = true;
        capacity = thetas_[g] + sorbed;
        return true;
    }

    int failure = kElementDone;
    bool Adsorbs() const { return adsorbs_; }
    float Theta(int g) const { return thetas_[g]; }

  private:
    bool Fail(int code) {
        failure = code;
        return false;
    }

    const TransportJob& job_;
    int e_;
    const TransportMaterial* material_ = nullptr;
    const SolverFunction* diffusion_ = nullptr;
    double extentX_ = 0, extentY_ = 0;
    // Filled by Tensor, then read by Capacity and, in a second integration, by DissolvedCapacity.
    float thetas_[kMaxIntegrationPoints] = {};
    bool adsorbs_ = false;
};

// The dissolved phase's storage alone, for its decay where the capacity holds the adsorbed phase as well.
class DissolvedCapacity final : public PointProperties {
  public:
    // The properties must already have been through a complete integration of the same element,
    // since their stored water contents are all this class hands on.
    explicit DissolvedCapacity(const TransportPointProperties& points) : points_(points) {}
    bool Tensor(int, const float*, float* tensor) override {
        // Only the capacity matrix of this pass is wanted, so the tensor is zero and the matrix it
        // yields is thrown away.
        std::fill(tensor, tensor + 4, 0.0f);
        return true;
    }
    bool Capacity(int g, const float*, float& capacity) override {
        capacity = points_.Theta(g);
        return true;
    }

  private:
    const TransportPointProperties& points_;
};

// Gives the advection integrator the flux from the run's table as it stands. Unlike in
// TransportPointProperties::Tensor it is not divided by the water content, because the moving
// water carries the solute at the full flux.
class TransportPointVelocity final : public PointVelocity {
  public:
    TransportPointVelocity(const TransportJob& job, int e) : job_(job), e_(e) {}
    bool Velocity(int g, const float*, double& vx, double& vy) override {
        vx = job_.PointValue(job_.run.velocity, 2, e_, 0, g);
        vy = job_.PointValue(job_.run.velocity, 2, e_, 1, g);
        return true;
    }

  private:
    const TransportJob& job_;
    int e_;
};

// A side of element e from corner slot a to corner slot b (0-based) with mid-side slot m (-1 none), and
// the line rule along it.
struct Side {
    int slots[3];
    int nodeCount;
    LineIntegrationPoint rule[kMaxLineIntegrationPoints];
    int pointCount;
};

Side SideOf(const SolverElement& element, int a, int b) {
    Side side{};
    side.slots[0] = a;
    side.slots[1] = b;
    // The mid-side slot follows from the side's first corner: the side from slot 2 has its
    // mid-side node in slot 6, for triangles as well. A number of 0 there means a straight
    // two-node side, integrated with 2 points instead of 3.
    const int m = element.nodes[4 + a] > 0 ? 4 + a : -1;
    side.nodeCount = m >= 0 ? 3 : 2;
    // May be -1, so loops over slots have to stop at nodeCount.
    side.slots[2] = m;
    side.pointCount = m >= 0 ? 3 : 2;
    GetLineIntegrationPoints(side.rule, side.pointCount);
    return side;
}

// At line coordinate s of the side: its line shape functions, the length of a unit of s and the
// tangent (unit), x and the area factor.
struct SidePoint {
    double n[3], length, tx, ty, x;
};

SidePoint SidePointAt(const TransportProblem& p, const SolverElement& element, const Side& side, double s) {
    SidePoint out{};
    double dn[3] = {};
    GetLineShapeFunctions(s, side.nodeCount, out.n, dn);
    double dx = 0, dy = 0;
    for (int k = 0; k < side.nodeCount; ++k) {
        const TransportNode& node = p.nodes[static_cast<std::size_t>(element.nodes[side.slots[k]] - 1)];
        dx += dn[k] * node.x;
        dy += dn[k] * node.y;
        out.x += out.n[k] * node.x;
    }
    // This is the length that one unit of s covers. As s runs from -1 to 1, a straight two-node
    // side 5 long gives 2.5 at each point.
    out.length = std::sqrt(dx * dx + dy * dy);
    // A side of no length gets a zero tangent instead of a division by zero.
    out.tx = out.length > 0 ? dx / out.length : 0;
    out.ty = out.length > 0 ? dy / out.length : 0;
    return out;
}

// The matrix of the water crossing a side, Q spread over each node's contributing length: N N^T q.
int AddWaterFluxSide(const TransportJob& job, const SolverElement& element, const Side& side, double* out,
                     int* failedNode) {
    const TransportProblem& p = job.problem;
    double q[3] = {};
    for (int k = 0; k < side.nodeCount; ++k) {
        const int number = element.nodes[side.slots[k]];
        const TransportNode& node = p.nodes[static_cast<std::size_t>(number - 1)];
        // Nodes with next to no flux keep q at 0, so a missing contributing length counts as a
        // failure only where there is flux to spread.
        if (std::fabs(node.waterFlux) <= 1e-20f) continue;
        if (node.contributingLength == 0) {
            if (failedNode) *failedNode = number;
            return kElementZeroContributingLength;
        }
        // A nodal flux of 6 over a contributing length of 3 becomes 2 per unit of length, which
        // the shape functions then interpolate along the side.
        q[k] = static_cast<double>(node.waterFlux) / node.contributingLength;
    }
    const bool axisymmetric = p.view == kAxisymmetric;
    for (int g = 0; g < side.pointCount; ++g) {
        const SidePoint at = SidePointAt(p, element, side, side.rule[g].s);
        double qs = 0;
        for (int k = 0; k < side.nodeCount; ++k) qs += at.n[k] * q[k];
        // In an axisymmetric view the thickness is multiplied by the distance x from the axis,
        // taken at the integration point itself.
        const double f = axisymmetric ? at.x * element.thickness : element.thickness;
        const double weight = side.rule[g].w * qs * at.length * f;
        // Terms are added at the element's own slots, so a corner shared by two loaded sides
        // collects from both. The caller must have zeroed the table.
        for (int r = 0; r < side.nodeCount; ++r) {
            for (int c = 0; c < side.nodeCount; ++c)
                out[8 * side.slots[r] + side.slots[c]] += at.n[r] * at.n[c] * weight;
        }
    }
    return kElementDone;
}

int WaterFluxMatrix(const TransportJob& job, int e, double* out, int* failedNode) {
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const int corners = CornerCount(element.nodes);
    for (int k = 0; k < corners; ++k) {
        const int b = (k + 1) % corners;
        const float qa = p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)].waterFlux;
        const float qb = p.nodes[static_cast<std::size_t>(element.nodes[b] - 1)].waterFlux;
        // A side takes part only if both its corners carry flux; the mid-side node is not asked.
        // One loaded corner alone therefore adds nothing.
        if (std::fabs(qa) < 1e-20f || std::fabs(qb) < 1e-20f) continue;
        if (const int failure = AddWaterFluxSide(job, element, SideOf(element, k, b), out, failedNode))
            return failure;
    }
    return kElementDone;
}

// The dispersive mass flux leaving through the element's opened "Qd>0" side: minus the integral along the
// side of N_i theta n . D grad N_j, n the side's outward normal, on the global derivatives at the side's
// points. theta D is the mean of the element's points.
int ExitMatrix(const TransportJob& job, int e, const float* coordinates, double* out) {
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const int corners = CornerCount(element.nodes);
    int first = -1;
    for (int k = 0; k < corners && first < 0; ++k) {
        const TransportNode& a = p.nodes[static_cast<std::size_t>(element.nodes[k] - 1)];
        const TransportNode& b = p.nodes[static_cast<std::size_t>(element.nodes[(k + 1) % corners] - 1)];
        // Both ends have to be open dispersive exits. The search stops at the first such side, so
        // one element contributes through one side at most.
        if (a.exitReview == kDispersiveExit && b.exitReview == kDispersiveExit) first = k;
    }
    if (first < 0) return kElementDone;
    double dxx = 0, dyy = 0, dxy = 0;
    const int points = element.integrationOrder;
    for (int g = 0; g < points; ++g) {
        // The coefficients read here were recorded by TransportPointProperties::Tensor in this
        // element's scalar integration, so calling this earlier would average stale or zero
        // values.
        const double theta = job.PointValue(job.run.waterContent, 1, e, 0, g);
        dxx += theta * job.PointValue(job.run.coefficients, kPointCoefficients, e, kDxx, g) / points;
        dyy += theta * job.PointValue(job.run.coefficients, kPointCoefficients, e, kDyy, g) / points;
        dxy += theta * job.PointValue(job.run.coefficients, kPointCoefficients, e, kDxy, g) / points;
    }
    const int second = (first + 1) % corners;
    const Side side = SideOf(element, first, second);
    float s0, t0, s1, t1;
    CornerAt(corners, first, s0, t0);
    CornerAt(corners, second, s1, t1);
    const bool axisymmetric = p.view == kAxisymmetric;
    const ElementView view = ElementViewOf(element);
    for (int g = 0; g < side.pointCount; ++g) {
        const double s = side.rule[g].s;
        const SidePoint at = SidePointAt(p, element, side, s);
        // The side's line coordinate is carried over to the element's local coordinates by
        // weighting its two corners. On a triangle's side from (1, 0) to (0, 1), s = 0 gives (0.5,
        // 0.5).
        const double u = (1 - s) / 2, w = (1 + s) / 2;
        PointGeometry point;
        ComputePointGeometry(view, coordinates, static_cast<float>(u * s0 + w * s1),
                             static_cast<float>(u * t0 + w * t1), point);
        // Written as a negated comparison so that a determinant that is not a number fails as well
        // as a zero or negative one.
        if (!(point.determinant > 0)) return kElementArea;
        float b[16];
        ComputeGlobalShapeDerivatives(b, point.jInverse, point.dN);
        // Counter-clockwise corners: the outward normal is the tangent turned clockwise.
        const double nx = at.ty, ny = -at.tx;
        const double f = axisymmetric ? at.x * element.thickness : element.thickness;
        const double weight = side.rule[g].w * at.length * f;
        for (int j = 0; j < 8; ++j) {
            // b holds the eight x derivatives first and the eight y derivatives from index 8.
            // Column j is the flux caused by node j and row i the node it is charged to, so the
            // matrix is in general not symmetric.
            const double flux = nx * (dxx * b[j] + dxy * b[8 + j]) + ny * (dxy * b[j] + dyy * b[8 + j]);
            for (int i = 0; i < 8; ++i) out[8 * i + j] -= double{point.n[i]} * flux * weight;
        }
    }
    return kElementDone;
}

}  // namespace

void GetTransportElementCoordinates(const TransportJob& job, int e, float* table) {
    const TransportProblem& p = job.problem;
    const TransportNode* first = p.nodes.data();
    // The nodes are read in place: the address of the first x or y and the size of a node as the
    // stride. An empty table gives null addresses, since there is no first node to point at.
    const NodeTableView nodes{{first ? &first->x : nullptr, sizeof(TransportNode)},
                              {first ? &first->y : nullptr, sizeof(TransportNode)}};
    GetElementNodeCoordinates(ElementViewOf(p.elements[static_cast<std::size_t>(e)]), nodes, p.poleX, p.poleY,
                              table);
}

float AdsorptionSlope(const TransportJob& job, int e, const float* n) {
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const TransportMaterial& material = p.MaterialOf(element);
    if (material.adsorptionFunction < 1) return 0;
    const SolverFunction& f =
        p.adsorptionFunctions[static_cast<std::size_t>(material.adsorptionFunction - 1)];
    if (f.points.empty()) return 0;
    double current = 0, previous = 0;
    for (int k = 0; k < 8; ++k) {
        const int node = element.nodes[k];
        // Slots without a node hold no valid index and are passed over.
        if (node <= 0) continue;
        const NodeConcentration& c = p.concentrations[static_cast<std::size_t>(node - 1)];
        current += double{n[k]} * c.current;
        previous += double{n[k]} * c.previous;
    }
    float c1 = static_cast<float>(current), c0 = static_cast<float>(previous);
    const float s1 = Evaluate(f, c1), s0 = Evaluate(f, c0);
    const float middle = (c1 + c0) * 0.5f;
    // The sorbed values were already read at the unclamped concentrations; the clamp limits only
    // the difference they are divided by. If both concentrations lie beyond the same end, the
    // difference is 0 and the derivative below is used. The points must run in ascending x for the
    // clamp to be valid.
    c1 = std::clamp(c1, f.points.front().x, f.points.back().x);
    c0 = std::clamp(c0, f.points.front().x, f.points.back().x);
    const float sum = std::fabs(c1) + std::fabs(c0);
    const float difference = c1 - c0;
    // A secant is taken only where the two levels differ by more than 1 percent of their mean
    // size. Within the function's range, 12 and 8 differ by 4 / 10 and use it; 10.04 and 10 differ
    // by about 0.004 and use the derivative at 10.02, avoiding a quotient of two tiny differences.
    if (sum > 1e-15f && std::fabs(difference) / (sum * 0.5f) > 0.01f) return (s1 - s0) / difference;
    return vh::numerics::EvaluateFunctionSplineDerivative(f.points.data(), static_cast<int>(f.points.size()),
                                                          middle);
}

int IntegrateTransportElement(const TransportJob& job, int e, TransportElementMatrices& m, int* failedNode) {
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const TransportMaterial& material = p.MaterialOf(element);
    float coordinates[16];
    GetTransportElementCoordinates(job, e, coordinates);
    ScalarElement scalar;
    scalar.view = ElementViewOf(element);
    scalar.coordinates = coordinates;
    scalar.pointCount = element.integrationOrder;
    scalar.thickness = element.thickness;
    scalar.axisymmetric = p.view == kAxisymmetric;
    scalar.withCapacity = true;

    TransportPointProperties properties(job, e);
    IntegrationResult result = IntegrateScalarElement(scalar, properties, m.dispersion, m.capacity);
    if (result == IntegrationResult::kBadJacobian) return kElementArea;
    // A result other than done or a bad Jacobian comes from a refusal by the properties, which
    // hold the reason.
    if (result != IntegrationResult::kDone) return properties.failure;

    std::fill(m.decay, m.decay + 64, 0.0f);
    if (material.decay > 0) {
        // With adsorption the capacity also contains the sorbed phase, whose decay
        // ComputeSorbedDecayVector works out separately. The matrix then takes a second
        // integration over the water content alone; without adsorption the capacity is already
        // just that and only needs scaling.
        if (properties.Adsorbs()) {
            float unused[64];
            DissolvedCapacity dissolved(properties);
            // The result needs no test: the same geometry has just passed, and DissolvedCapacity
            // does not refuse a point.
            IntegrateScalarElement(scalar, dissolved, unused, m.decay);
            for (float& term : m.decay) term *= material.decay;
        } else {
            for (int t = 0; t < 64; ++t) m.decay[t] = material.decay * m.capacity[t];
        }
    }

    TransportPointVelocity velocity(job, e);
    if (IntegrateAdvection(scalar, velocity, m.advection) == IntegrationResult::kBadJacobian)
        return kElementArea;

    // Cleared here because the side routines add to these tables or return without touching them.
    std::fill(m.waterFlux, m.waterFlux + 64, 0.0);
    std::fill(m.exit, m.exit + 64, 0.0);
    // An empty table means that no element has an exit kind. Kind 0 gets the water flux matrix, a
    // dispersive exit the exit matrix, and any other kind leaves both at zero.
    const int exitKind = job.run.exitKind.empty() ? 0 : job.run.exitKind[static_cast<std::size_t>(e)];
    if (exitKind == 0) return WaterFluxMatrix(job, e, m.waterFlux, failedNode);
    if (exitKind == kDispersiveExit) return ExitMatrix(job, e, coordinates, m.exit);
    return kElementDone;
}

void ReportTransportElementFailure(const TransportJob& job, int e, int code, int failedNode) {
    switch (code) {
        case kElementArea: {
            const bool infinite =
                IsInfiniteElement(ElementViewOf(job.problem.elements[static_cast<std::size_t>(e)]));
            // The element's number goes between the message's two parts.
            const int id = infinite ? kMsgInfiniteElementArea : kMsgFiniteElementArea;
            // Elements count from 0 in the code but from 1 in messages.
            job.Message(id, vh::Format("%d", e + 1) + vh::LoadResString(id + 1));
            break;
        }
        case kElementZeroWaterContent:
            job.Message(kMsgZeroWaterContent);
            break;
        case kElementDiffusionEmpty:
            job.Message(kMsgFunctionWithoutPoints);
            break;
        case kElementZeroContributingLength:
            job.Message(kMsgZeroContributingArea, vh::Format("Node number %d", failedNode));
            break;
        default:
            break;
    }
}

int ComputeTransportElementMatrices(const TransportJob& job, int e, TransportElementMatrices& m) {
    // The node number is set only by a zero contributing length, the one failure whose message
    // names a node.
    int failedNode = 0;
    const int failure = IntegrateTransportElement(job, e, m, &failedNode);
    if (failure == kElementDone) return 1;
    ReportTransportElementFailure(job, e, failure, failedNode);
    return 0;
}

namespace {

// Each integration point of element e with its shape functions and weight (area factor included).
template <class Visit>
bool ForEachPoint(const TransportJob& job, int e, Visit visit) {
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    float coordinates[16];
    GetTransportElementCoordinates(job, e, coordinates);
    IntegrationPoint table[kMaxIntegrationPoints];
    GetIntegrationPoints(table, element.integrationOrder);
    const ElementView view = ElementViewOf(element);
    // The points come in the order of the run's tables, so a visitor can use g directly as the
    // index for PointValue.
    for (int g = 0; g < element.integrationOrder; ++g) {
        PointGeometry point;
        ComputePointGeometry(view, coordinates, table[g].s, table[g].t, point);
        const double f =
            p.view == kAxisymmetric ? double{point.radius} * element.thickness : element.thickness;
        visit(g, point.n, point.determinant * table[g].ws * table[g].wt * f);
    }
    return true;
}

double AtPoint(const TransportProblem& p, const SolverElement& element, const float* n, bool current) {
    double c = 0;
    for (int k = 0; k < 8; ++k) {
        const int node = element.nodes[k];
        if (node <= 0) continue;
        const NodeConcentration& value = p.concentrations[static_cast<std::size_t>(node - 1)];
        c += double{n[k]} * (current ? value.current : value.previous);
    }
    return c;
}

}  // namespace

void ComputeSorbedDecayVector(const TransportJob& job, int e, double* f) {
    std::fill(f, f + 8, 0.0);
    const TransportProblem& p = job.problem;
    const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
    const TransportMaterial& material = p.MaterialOf(element);
    // Each of these cases leaves the vector at zero, which the fill above has already made valid
    // for the caller.
    if (material.adsorptionFunction < 1 || material.decay == 0 || material.dryDensity == 0) return;
    const SolverFunction& s =
        p.adsorptionFunctions[static_cast<std::size_t>(material.adsorptionFunction - 1)];
    if (s.points.empty()) return;
    ForEachPoint(job, e, [&](int, const float* n, double weight) {
        // The sorbed amount is read at the concentration halfway through the step: 4 now and 2
        // before give the function's value at 3.
        const double mean = (AtPoint(p, element, n, true) + AtPoint(p, element, n, false)) * 0.5;
        const double sorbed = Evaluate(s, static_cast<float>(mean));
        // The function may be curved, so its decay is a load worked out from known concentrations
        // rather than a matrix times the unknown ones.
        for (int k = 0; k < 8; ++k)
            f[k] += double{n[k]} * weight * material.decay * material.dryDensity * sorbed;
    });
}

void ComputeElementMasses(const TransportJob& job) {
    const TransportProblem& p = job.problem;
    TransportRunState& run = job.run;
    // Totals and element masses are rebuilt on each call, so calling this again does not count a
    // mass twice.
    run.totalDissolved = run.totalAdsorbed = 0;
    run.dissolvedMass.assign(p.elements.size(), 0.0f);
    run.adsorbedMass.assign(p.elements.size(), 0.0f);
    for (int e = 0; e < p.ElementCount(); ++e) {
        const SolverElement& element = p.elements[static_cast<std::size_t>(e)];
        const TransportMaterial& material = p.MaterialOf(element);
        const SolverFunction* s =
            material.adsorptionFunction > 0
                ? &p.adsorptionFunctions[static_cast<std::size_t>(material.adsorptionFunction - 1)]
                : nullptr;
        // A function without points is treated like no adsorption at all, giving a sorbed mass of
        // 0 rather than a failure.
        if (s && s->points.empty()) s = nullptr;
        double dissolved = 0, adsorbed = 0, sum5 = 0, sum6 = 0;
        ForEachPoint(job, e, [&](int g, const float* n, double weight) {
            const double c = AtPoint(p, element, n, true);
            const double theta = job.PointValue(run.waterContent, 1, e, 0, g);
            const double sorbed = s ? Evaluate(*s, static_cast<float>(c)) : 0.0;
            dissolved += theta * c * weight;
            adsorbed += sorbed * weight * material.dryDensity;
            job.PointValue(run.masses, kPointMasses, e, kDissolved, g) = static_cast<float>(theta * c);
            job.PointValue(run.masses, kPointMasses, e, kAdsorbed, g) = static_cast<float>(sorbed);
            job.PointValue(run.masses, kPointMasses, e, kSorbedDensity, g) =
                static_cast<float>(sorbed * material.dryDensity);
            job.PointValue(run.masses, kPointMasses, e, kPointConcentration, g) = static_cast<float>(c);
            // These sums leave out the integration weights; they serve below to share the
            // element's mass among its points.
            sum5 += theta * c;
            sum6 += sorbed * material.dryDensity;
        });
        run.dissolvedMass[static_cast<std::size_t>(e)] = static_cast<float>(dissolved);
        run.adsorbedMass[static_cast<std::size_t>(e)] = static_cast<float>(adsorbed);
        run.totalDissolved += dissolved;
        run.totalAdsorbed += adsorbed;
        // Scales the point values so that together they make up the element's mass: values of 2
        // and 6 in an element holding 4 get a factor of 0.5 and become 1 and 3. A sum near zero
        // gives a factor of 0 instead of a division.
        const double fluid = std::fabs(sum5) > 1e-20 ? dissolved / sum5 : 0;
        const double solid = std::fabs(sum6) > 1e-20 ? adsorbed / sum6 : 0;
        // A second pass is needed because the factors are known only after all points of the
        // element have been summed.
        for (int g = 0; g < element.integrationOrder; ++g) {
            const float f =
                static_cast<float>(job.PointValue(run.masses, kPointMasses, e, kDissolved, g) * fluid);
            const float a =
                static_cast<float>(job.PointValue(run.masses, kPointMasses, e, kSorbedDensity, g) * solid);
            job.PointValue(run.masses, kPointMasses, e, kFluidMass, g) = f;
            job.PointValue(run.masses, kPointMasses, e, kSolidMass, g) = a;
            job.PointValue(run.masses, kPointMasses, e, kTotalMass, g) = f + a;
        }
    }
}

}  // namespace vh::transport
