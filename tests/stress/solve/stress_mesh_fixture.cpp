#include "tests/stress/solve/stress_mesh_fixture.h"

#include "stress/files/stress_problem_codes.h"
#include "stress/solve/stress_assembly.h"
#include "stress/solve/stress_element_activity.h"
#include "stress/solve/stress_equations.h"
#include "stress/solve/stress_point_state.h"
#include "stress/solve/stress_property_functions.h"
#include "stress/solve/stress_step_loads.h"
#include "stress/solve/stress_unbalanced_loads.h"
#include "stress/solve/stress_update.h"

namespace vh::stress::test {

int AddNode(StressProblem& problem, float x, float y) {
    StressSolverNode node;
    node.x = x;
    node.y = y;
    problem.nodes.push_back(node);
    return problem.NodeCount();
}

StressSolverMaterial ElasticMaterial(float e, float nu, float gamma) {
    StressSolverMaterial m;
    m.model = kLinearElastic;
    m.parameterType = kEffectiveParameters;
    m.p[0] = e;
    m.q[0] = nu;
    m.verticalUnitLoad = gamma;
    return m;
}

void BuildColumn(StressProblem& problem, int rows, bool quadratic, int pointCount) {
    const float width = 1.0f;
    problem.analysisType = 1;
    problem.view = 1;
    problem.unitWeightWater = 9.81f;
    if (problem.timeSteps.empty()) problem.timeSteps = {{1, 1, 1}};
    // Corners and bottom mid-sides of each level, the side mid-nodes of each row.
    std::vector<int> left, right, middle, leftMid, rightMid;
    for (int j = 0; j <= rows; ++j) {
        left.push_back(AddNode(problem, 0, static_cast<float>(j)));
        if (quadratic) middle.push_back(AddNode(problem, width / 2, static_cast<float>(j)));
        right.push_back(AddNode(problem, width, static_cast<float>(j)));
        if (quadratic && j < rows) {
            leftMid.push_back(AddNode(problem, 0, j + 0.5f));
            rightMid.push_back(AddNode(problem, width, j + 0.5f));
        }
    }
    for (int j = 0; j < rows; ++j) {
        StressSolverElement e;
        const int nodes[8] = {left[j],
                              right[j],
                              right[j + 1],
                              left[j + 1],
                              quadratic ? middle[j] : 0,
                              quadratic ? rightMid[j] : 0,
                              quadratic ? middle[j + 1] : 0,
                              quadratic ? leftMid[j] : 0};
        std::copy(nodes, nodes + 8, e.nodes);
        e.thickness = 1;
        e.material = 1;
        e.integrationOrder = pointCount;
        problem.elements.push_back(e);
    }
    for (StressSolverNode& node : problem.nodes) {
        if (node.x == 0 || node.x == width) node.xType = kDisplacementCondition;
        if (node.y == 0) node.xType = node.yType = kDisplacementCondition;
    }
}

bool MeshRun::SetUp() {
    if (NumberStressEquations(job) <= 0) return false;
    UpdateElementActivity(job, 0);
    if (!CountElementsByModel(job)) return false;
    IndexGaussPoints(problem, layout);
    if (!BuildStressEquationLayout(job, layout) || !PrepareStressProblem(job, layout)) return false;
    InitializeModelState(job, layout);
    if (!system.LayOut(job, layout)) return false;
    vectors.Allocate(run.equationCount, problem.NodeCount());
    return true;
}

bool MeshRun::LinearStep(int step) {
    run.currentStep = step;
    UpdateElementActivity(job, step);
    if (!BuildStepLoadVector(job, layout, vectors)) return false;
    SaveStepStartStresses(job);
    vectors.rightHandSide = vectors.stepLoadVector;
    if (!AssembleGlobalStiffness(job, system, vectors, 1, nullptr)) return false;
    if (!system.Solve(job, vectors.rightHandSide)) return false;
    SaveIterationStresses(job);
    if (!UpdateElementStresses(job, layout, vectors, nullptr)) return false;
    for (std::size_t q = 0; q < vectors.rightHandSide.size(); ++q) {
        vectors.stepDisplacement[q] += vectors.rightHandSide[q];
        run.totalDisplacement[q] += static_cast<float>(vectors.rightHandSide[q]);
    }
    return ComputeUnbalancedLoads(job, layout, vectors, {}) != 0;
}

}  // namespace vh::stress::test
