/*
 * Builds strip meshes for the transport tests, gives them a uniform flow, runs them and reads
 * concentrations back along the bottom edge. MakeStripProblem stores each column's bottom node and
 * then its top node, and BottomNode, FlowOf and ConcentrationAt all depend on that order. FlowOf
 * needs the Strip the problem was made from, as it sizes the fluxes by the problem's nodes but
 * places them by the strip's columns. RunProblem does the set-up before the transient run calls on
 * the flow, and OgataBanks supplies a closed-form value to compare with.
 */
#include "tests/transport/solve/transport_test_problem.h"

#include <cmath>

#include "transport/solve/transport_run.h"

namespace vh::transport::test {

std::vector<double> EvenColumns(double length, double dx, double lastElement) {
    std::vector<double> x;
    const double body = lastElement > 0 ? length - lastElement : length;
    // Rounded, because a quotient can fall just short: length 1, dx 0.2 and last element 0.4 give
    // 0.6 / 0.2, slightly under 3 in doubles, and columns 0, 0.2, 0.4, 0.6, 1. The body should be
    // a whole number of dx.
    const int count = static_cast<int>(std::lround(body / dx));
    for (int i = 0; i <= count; ++i) x.push_back(i * dx);
    if (lastElement > 0) x.push_back(length);
    return x;
}

TransportProblem MakeStripProblem(const Strip& s) {
    TransportProblem p;
    p.timeWeight = s.timeWeight;
    p.maxIterations = s.maxIterations;
    p.tolerancePercent = s.tolerancePercent;
    const int columns = static_cast<int>(s.columns.size());
    for (int i = 0; i < columns; ++i) {
        for (const double y : {0.0, s.height}) {
            TransportNode node;
            node.x = static_cast<float>(s.columns[static_cast<std::size_t>(i)]);
            node.y = static_cast<float>(y);
            if (i == 0 && s.inlet) {
                node.boundaryKind = kConcentrationBoundary;
                node.storedValue = 1;
            }
            if (i == columns - 1) node.exitReview = s.exitReview;
            p.nodes.push_back(node);
        }
    }
    for (int e = 0; e + 1 < columns; ++e) {
        SolverElement element;
        element.thickness = 1;
        // Counterclockwise from the top right, with node numbers from 1: the first element is 4,
        // 2, 1, 3.
        element.nodes[0] = BottomNode(e + 1) + 1;
        element.nodes[1] = BottomNode(e) + 1;
        element.nodes[2] = BottomNode(e);
        element.nodes[3] = BottomNode(e + 1);
        element.material = 1;
        element.integrationOrder = 4;
        p.elements.push_back(element);
    }
    TransportMaterial material;
    material.conductivityFunction = 1;
    material.longitudinal = static_cast<float>(s.longitudinal);
    material.transverse = static_cast<float>(s.transverse);
    material.decay = DecayConstant(static_cast<float>(s.halfLife));
    material.dryDensity = static_cast<float>(s.dryDensity);
    if (s.diffusion > 0) {
        material.diffusionFunction = 1;
        SolverFunction f;
        // Two equal values make the coefficient the same at both ends of the range.
        f.points = {{0.0f, static_cast<float>(s.diffusion), 0}, {1.0f, static_cast<float>(s.diffusion), 0}};
        f.pointCount = 2;
        p.diffusionFunctions.push_back(f);
    }
    if (s.distribution > 0) {
        material.adsorptionFunction = 1;
        SolverFunction f;
        // A line through the origin with slope Kd.
        f.points = {{0.0f, 0.0f, 0}, {1.0f, static_cast<float>(s.distribution), 0}};
        f.pointCount = 2;
        p.adsorptionFunctions.push_back(f);
    }
    p.materials.push_back(material);
    for (int k = 1; k <= s.steps; ++k)
        p.timeSteps.push_back({static_cast<float>(s.dt), static_cast<float>(k * s.dt), 1});
    p.concentrations.resize(p.nodes.size());
    return p;
}

// The time is ignored: 1e30 marks the flow as good for any later time, as for a steady seepage
// analysis.
int UniformFlow::Load(const TransportJob& job, float, float& flowTime) {
    TransportRunState& run = job.run;
    for (int e = 0; e < job.problem.ElementCount(); ++e) {
        const int n = job.problem.elements[static_cast<std::size_t>(e)].integrationOrder;
        for (int g = 0; g < n; ++g) {
            job.PointValue(run.velocity, 2, e, 0, g) = static_cast<float>(vx_);
            job.PointValue(run.velocity, 2, e, 1, g) = static_cast<float>(vy_);
            job.PointValue(run.waterContent, 1, e, 0, g) = static_cast<float>(theta_);
        }
    }
    // An empty flux list leaves the nodes' fluxes as they are.
    for (std::size_t i = 0; i < waterFlux_.size() && i < job.problem.nodes.size(); ++i)
        job.problem.nodes[i].waterFlux = waterFlux_[i];
    flowTime = 1e30f;
    ++loads;
    return 1;
}

UniformFlow FlowOf(const Strip& s, const TransportProblem& p) {
    std::vector<float> q(p.nodes.size(), 0.0f);
    if (s.exitReview != kNoExitReview) {
        const int last = static_cast<int>(s.columns.size()) - 1;
        // The outflow is split equally and negative: 0.25 * 0.05 / 2 = 0.00625 leaves at each node
        // by default.
        for (const int node : {BottomNode(last), BottomNode(last) + 1})
            q[static_cast<std::size_t>(node - 1)] = static_cast<float>(-s.darcyVelocity * s.height / 2);
    }
    return UniformFlow(s.darcyVelocity, 0, s.waterContent, q);
}

int RunProblem(TransportProblem& p, SeepageSource& flow, TransportRunChannel& channel, int startStep,
               TransportStepResults* results) {
    TransportRunState run;
    run.startStep = startStep;
    channel.active.store(true);
    TransportJob job(p, run, channel, results);
    // The set-up stops at the first failure, and the flow is then never loaded.
    if (!FitTransportFunctionsAndSetNodeCodes(job) || !PrepareTransportRun(job)) return 0;
    return RunTransportTransient(job, flow);
}

double ConcentrationAt(const TransportProblem& p, double x) {
    // Steps through the bottom nodes only. A point on a shared column is taken from the left
    // element, with the same value either way; outside the strip the result is 0.
    for (std::size_t i = 0; i + 2 < p.nodes.size(); i += 2) {
        const double x0 = p.nodes[i].x, x1 = p.nodes[i + 2].x;
        if (x < x0 || x > x1) continue;
        const double w = (x - x0) / (x1 - x0);
        return (1 - w) * p.concentrations[i].current + w * p.concentrations[i + 2].current;
    }
    return 0;
}

double OgataBanks(double x, double t, double v, double d) {
    // Both t and d must be positive, since spread is a divisor. At x = 0 the two erfc terms add up
    // to 2, which gives the inlet's 1.
    const double spread = 2 * std::sqrt(d * t);
    return 0.5 * (std::erfc((x - v * t) / spread) + std::exp(v * x / d) * std::erfc((x + v * t) / spread));
}

}  // namespace vh::transport::test
