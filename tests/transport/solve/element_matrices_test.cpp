// The dispersion tensor and a transport element's matrices: the tensor against its closed form in every
// quadrant, and the matrices of a still solute against the thermal matrices the same integration gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fe/conductivity_tensor.h"
#include "fe/scalar_integration.h"
#include "platform/base/string_table.h"
#include "tests/transport/solve/transport_test_problem.h"
#include "transport/solve/transport_dispersion.h"
#include "transport/solve/transport_element_matrices.h"
#include "transport/solve/transport_messages.h"
#include "transport/solve/transport_run.h"

// Checks the numbers behind a transport element's equations, from the coefficients at a point up
// to the integrated 8 x 8 matrices. The dispersion, grid number and decay functions are called
// directly with inputs worked by hand. For whole elements, OneElement prepares a job around a
// single element, IntegrateTransportElement fills the matrices, and these are held against the
// thermal integrator fed by Thermal, or against a property such as a zero row sum. Velocity and
// water content are set straight in the run state, after PrepareTransportRun and before the
// integration, so no seepage source takes part.
extern const vh::StringTable g_mirren2StringTable;

namespace vh::transport {
namespace {

TEST(DispersionTensor, TakesTheFlowsDirectionInEveryQuadrant) {
    struct Case {
        double vx, vy, longitudinal, transverse, diffusion;
        double xx, yy, xy;
    };
    const double r2 = std::sqrt(2.0);
    // The closed form is xx = (aL vx² + aT vy²) / |v| + D*, yy with the two swapped, and xy = (aL
    // - aT) vx vy / |v|. For (3, 4) with 1, 0.1 and 0.02, |v| is 5, so xx = 10.6 / 5 + 0.02 =
    // 2.14, yy = 16.9 / 5 + 0.02 = 3.4 and xy = 0.9 * 12 / 5 = 2.16. Only xy carries a sign, so it
    // alone tells the quadrants apart.
    const Case cases[] = {
        {2, 0, 1, 0.1, 0, 2, 0.2, 0},  // along x
        {0, 3, 1, 0.1, 0, 0.3, 3, 0},  // along y
        {1, 1, 1, 0.1, 0, 1.1 / r2, 1.1 / r2, 0.9 / r2},
        {-1, 1, 1, 0.1, 0, 1.1 / r2, 1.1 / r2, -0.9 / r2},  // second quadrant: across the first's diagonal
        {-1, -1, 1, 0.1, 0, 1.1 / r2, 1.1 / r2, 0.9 / r2},
        {1, -1, 1, 0.1, 0, 1.1 / r2, 1.1 / r2, -0.9 / r2},
        {1, 1, 0.5, 0.5, 0, 1 / r2, 1 / r2, 0},  // equal dispersivities: isotropic
        {0, 0, 1, 0.1, 0.02, 0.02, 0.02, 0},     // at rest: diffusion alone
        {3, 4, 1, 0.1, 0.02, 1.02 * 0 + (0.1 * 16 + 9) / 5 + 0.02, (0.1 * 9 + 16) / 5 + 0.02, 0.9 * 12 / 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vx) + ", " + std::to_string(c.vy));
        const DispersionTensor d = ComputeDispersion(c.vx, c.vy, c.longitudinal, c.transverse, c.diffusion);
        EXPECT_NEAR(d.xx, c.xx, 1e-12);
        EXPECT_NEAR(d.yy, c.yy, 1e-12);
        EXPECT_NEAR(d.xy, c.xy, 1e-12);
    }
    // The value -0.9 / sqrt(2) as a plain literal, so the sign and size do not rest on the table's
    // own expressions.
    EXPECT_NEAR(ComputeDispersion(1, -1, 1, 0.1, 0).xy, -0.636396, 1e-6);
}

TEST(DispersionTensor, GridNumbersOfARectangleAndTheirStandIns) {
    const DispersionTensor d = ComputeDispersion(1, 1, 1, 0.1, 0);
    // The element is 2 wide and 0.5 high and the step is 0.1. The Peclet numbers use the whole
    // speed sqrt(2), not one component: 2 * 1.4142 / 0.7778 = 3.636 in x. The Courant numbers use
    // each component by itself: 1 * 0.1 / 2 = 0.05 and 1 * 0.1 / 0.5 = 0.2.
    const GridNumbers n = ComputeGridNumbers(1, 1, d, 2, 0.5, 0.1);
    EXPECT_FLOAT_EQ(n.pecletX, static_cast<float>(2 * std::sqrt(2.0) / d.xx));
    EXPECT_FLOAT_EQ(n.pecletY, static_cast<float>(0.5 * std::sqrt(2.0) / d.yy));
    EXPECT_FLOAT_EQ(n.courantX, 0.05f);
    EXPECT_FLOAT_EQ(n.courantY, 0.2f);
    // At rest without diffusion nothing is carried: 0, not 0/0.
    const GridNumbers still = ComputeGridNumbers(0, 0, DispersionTensor{}, 2, 0.5, 0.1);
    EXPECT_EQ(still.pecletX, 0.0f);
    EXPECT_EQ(still.courantY, 0.0f);
    // A carried solute without dispersion, or an element without extent: a finite bound, never inf.
    const GridNumbers unbounded = ComputeGridNumbers(1, 0, DispersionTensor{}, 2, 0, 0.1);
    EXPECT_EQ(unbounded.pecletX, kUnboundedGridNumber);
    EXPECT_EQ(unbounded.courantX, 0.05f);
    // Here the flow runs along the side of zero extent, so the bound falls on the y Courant
    // number.
    EXPECT_EQ(ComputeGridNumbers(0, 1, DispersionTensor{}, 2, 0, 0.1).courantY, kUnboundedGridNumber);
}

// The constant is ln 2 / half-life, so 10 gives 0.0693. A half-life of 0 is taken apart from the
// division and means no decay.
TEST(DecayConstant, EveryPositiveHalfLifeDecaysAndZeroMeansNone) {
    EXPECT_EQ(DecayConstant(0), 0.0f);
    EXPECT_FLOAT_EQ(DecayConstant(10), static_cast<float>(std::log(2.0) / 10));
    // The fastest decays are not lost below some threshold.
    EXPECT_FLOAT_EQ(DecayConstant(1e-6f), static_cast<float>(std::log(2.0) / 1e-6));
}

// One element of a given shape in a job of its own, its points at rest with water content theta and
// diffusion D*.
struct OneElement {
    struct Node {
        float x, y;
    };
    // Slots follow the element's node order: corners first, then midside nodes from slot 4 on. The
    // integration needs a fitted and prepared job, so the constructor goes through both steps
    // before it sets the state at the points.
    OneElement(const std::vector<Node>& slots, int points, int infinityX = 0, int infinityY = 0) {
        for (std::size_t k = 0; k < slots.size(); ++k) {
            // From slot 3 on, (0, 0) marks a slot without a node; the first three slots are kept
            // whatever they hold. Slot 3 of a 4-point element is a real corner and may lie at the
            // origin, while a 9-point shape has to keep that corner elsewhere. The six-node
            // triangle thus gets nodes 1, 2, 3, none, 4, 5, 6.
            if (slots[k].x == 0 && slots[k].y == 0 && k >= 3 && !(k == 3 && points == 4)) continue;
            TransportNode node;
            node.x = slots[k].x;
            node.y = slots[k].y;
            problem.nodes.push_back(node);
            // Node numbers start at 1, so the count after the push is the new node's own number.
            element.nodes[k] = static_cast<int32_t>(problem.nodes.size());
        }
        element.thickness = 1.5f;
        element.material = 1;
        element.integrationOrder = points;
        element.infinityX = infinityX;
        element.infinityY = infinityY;
        problem.elements.push_back(element);
        TransportMaterial material;
        material.conductivityFunction = 1;
        material.longitudinal = 0.5f;
        material.transverse = 0.05f;
        material.diffusionFunction = 1;
        problem.materials.push_back(material);
        SolverFunction diffusion;
        // Two points of equal value make the function flat, so the diffusion is 0.02 at whatever
        // water content it is looked up.
        diffusion.points = {{0.0f, kDiffusion, 0}, {1.0f, kDiffusion, 0}};
        problem.diffusionFunctions.push_back(diffusion);
        problem.timeSteps.push_back({1, 1, 1});
        // The pole lies outside every shape used here, as their coordinates are all zero or more.
        problem.poleX = -1;
        problem.poleY = -1;
        channel.active.store(true);
        // EXPECT and not ASSERT, because gtest's fatal assertions return from the function and
        // cannot be used in a constructor.
        EXPECT_EQ(FitTransportFunctionsAndSetNodeCodes(job), 1);
        EXPECT_EQ(PrepareTransportRun(job), 1);
        // Has to follow PrepareTransportRun, which readies the run's arrays; filled earlier, the
        // water content would not reach the integration.
        std::fill(run.waterContent.begin(), run.waterContent.end(), kTheta);
        run.currentStep = 1;
    }
    static constexpr float kTheta = 0.3f, kDiffusion = 0.02f;
    SolverElement element;
    TransportProblem problem;
    TransportRunState run;
    TransportRunChannel channel;
    // Declared last because members are initialised in declaration order and the job is built from
    // the three above.
    TransportJob job{problem, run, channel};
};

// The heat conduction of a material of conductivity k and capacity c, as the thermal solver integrates it.
class Thermal final : public vh::fe::PointProperties {
  public:
    Thermal(float k, float c) : k_(k), c_(c) {}
    // The tensor has to come out isotropic, since a solute at rest has the same D* in x and y and
    // no cross term.
    bool Tensor(int, const float*, float* d) override {
        vh::fe::FillConductivityTensor(d, k_, 1, 0);
        return true;
    }
    bool Capacity(int, const float*, float& c) override {
        c = c_;
        return true;
    }

  private:
    float k_, c_;
};

// An element turned inside out is named between the message's two parts, as the user reads it.
TEST(TransportElementMatrices, AnElementTurnedInsideOutIsNamedInItsMessage) {
    using test::EvenColumns, test::MakeStripProblem, test::RecordingChannel, test::Strip;
    Strip strip;
    strip.columns = EvenColumns(0.3, 0.1);
    TransportProblem p = MakeStripProblem(strip);
    TransportRunState run;
    RecordingChannel channel;
    TransportJob job(p, run, channel);
    vh::SetActiveStringTable(&g_mirren2StringTable);
    ReportTransportElementFailure(job, 2, kElementArea, 0);
    // Marking the element infinite changes the message's id. Elements are passed from 0 and named
    // from 1, so index 1 reads as 2 and index 2 as 3.
    p.elements[1].infinityX = 1;
    ReportTransportElementFailure(job, 1, kElementArea, 0);
    // The table is global state, so it is put back before the first ASSERT, which could leave the
    // test early and hand the table on to later tests.
    vh::SetActiveStringTable(nullptr);
    ASSERT_EQ(channel.messages.size(), 2u);
    EXPECT_EQ(channel.messages[0].id, kMsgFiniteElementArea);
    EXPECT_EQ(channel.messages[0].extra, "3 is zero or negative.\nVerify data in Wendal DEFINE.");
    EXPECT_EQ(channel.messages[1].id, kMsgInfiniteElementArea);
    // The first 23 characters end with the line break; the advice after it is left open.
    EXPECT_EQ(channel.messages[1].extra.substr(0, 23), "2 is zero or negative.\n");
}

TEST(TransportElementMatrices, AStillSoluteIsHeatConductionOfThetaDAndTheta) {
    using Node = OneElement::Node;
    struct Shape {
        const char* name;
        std::vector<Node> slots;
        int points, infinityX, infinityY;
    };
    const Shape shapes[] = {
        {"triangle", {{0, 0}, {2, 0}, {0, 1}}, 3, 0, 0},
        {"six-node triangle", {{0, 0}, {2, 0}, {0, 1}, {0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}, 3, 0, 0},
        {"square", {{2, 1}, {0, 1}, {0, 0}, {2, 0}}, 4, 0, 0},
        {"eight-node", {{2, 1}, {0, 1}, {0, 0}, {2, 0}, {1, 1}, {0, 0.5f}, {1, 0}, {2, 0.5f}}, 9, 0, 0},
        {"distorted", {{2.5f, 1.5f}, {0, 1}, {0.2f, 0}, {2, 0.3f}}, 4, 0, 0},
        {"infinite in x", {{4, 1}, {1, 1}, {1, 0}, {4, 0}, {0, 0}, {1, 0.5f}}, 4, 1, 0},
        {"infinite in y", {{0, 4}, {0, 1}, {1, 1}, {1, 4}, {0, 0}, {0.5f, 1}}, 4, 0, 1},
        {"infinite in both", {{4, 4}, {1, 4}, {1, 1}, {4, 1}}, 4, 1, 1},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        OneElement one(shape.slots, shape.points, shape.infinityX, shape.infinityY);
        TransportElementMatrices m;
        ASSERT_EQ(IntegrateTransportElement(one.job, 0, m), kElementDone);

        float coordinates[16];
        GetTransportElementCoordinates(one.job, 0, coordinates);
        vh::fe::ScalarElement scalar;
        scalar.view = ElementViewOf(one.problem.elements[0]);
        scalar.coordinates = coordinates;
        scalar.pointCount = shape.points;
        scalar.thickness = 1.5f;
        scalar.withCapacity = true;
        // A still solute spreads by theta D* = 0.3 * 0.02 = 0.006 and is stored by theta = 0.3,
        // which therefore play conductivity and capacity.
        Thermal thermal(OneElement::kTheta * OneElement::kDiffusion, OneElement::kTheta);
        float k[64], c[64];
        ASSERT_EQ(vh::fe::IntegrateScalarElement(scalar, thermal, k, c), vh::fe::IntegrationResult::kDone);
        double scale = 0;
        // The tolerance is relative to the largest entry, as entries that cancel to nearly 0 have
        // no useful size of their own. The ASSERT below keeps two empty matrices from passing as
        // equal.
        for (int t = 0; t < 64; ++t) scale = std::max(scale, std::fabs(double{k[t]}));
        ASSERT_GT(scale, 0);
        for (int t = 0; t < 64; ++t) {
            EXPECT_NEAR(m.dispersion[t], k[t], 1e-5 * scale) << t;
            EXPECT_FLOAT_EQ(m.capacity[t], c[t]) << t;
            EXPECT_EQ(m.advection[t], 0.0) << t;
            EXPECT_EQ(m.decay[t], 0.0f) << t;
        }
        // Lumping keeps the total.
        double total = 0, lumpedTotal = 0;
        for (float term : m.capacity) total += term;
        // Lumps in place, so the total and the comparison with the thermal capacity have to come
        // first.
        LumpKeepingTotal(m.capacity);
        for (float term : m.capacity) lumpedTotal += term;
        EXPECT_NEAR(lumpedTotal, total, 1e-6 * std::fabs(total));
    }
}

// The entries sum to 1 but the diagonal to only 1e-21; scaling the diagonal up to the total would
// take a factor of 1e21. So small a trace counts as none, and even the tiny diagonal entry is
// cleared.
TEST(TransportElementMatrices, LumpingAMatrixWithoutTraceGivesZero) {
    float m[64] = {};
    m[1] = m[8] = 0.5f;  // off the diagonal only
    m[0] = 1e-21f;
    LumpKeepingTotal(m);
    for (float term : m) EXPECT_EQ(term, 0.0f);
}

// A uniform concentration is carried nowhere: every row of the advection matrix sums to 0, on a
// distorted element with a flow across it; and the dispersion cross term follows the flow.
TEST(TransportElementMatrices, AUniformConcentrationDrivesNoAdvection) {
    OneElement one({{2.5f, 1.5f}, {0, 1}, {0.2f, 0}, {2, 0.3f}}, 4);
    for (std::size_t g = 0; g < 4; ++g) {
        // One element's points are stored by component: four x values, then four y values.
        one.run.velocity[g] = 0.3f;       // x
        one.run.velocity[4 + g] = -0.6f;  // y
    }
    TransportElementMatrices m;
    ASSERT_EQ(IntegrateTransportElement(one.job, 0, m), kElementDone);
    double size = 0;
    for (double term : m.advection) size = std::max(size, std::fabs(term));
    ASSERT_GT(size, 0);
    for (int a = 0; a < 8; ++a) {
        double sum = 0;
        // Terms are stored row by row, 8 to a row. The shape functions sum to 1, so their
        // gradients sum to 0, and with them each row. Rows 4 to 7 belong to slots without a node
        // here.
        for (int b = 0; b < 8; ++b) sum += m.advection[8 * a + b];
        EXPECT_NEAR(sum, 0, 1e-6 * size) << a;
    }
    // The integration leaves its point coefficients in the run, so this reads them afterwards.
    // With vx > 0, vy < 0 and the longitudinal dispersivity the larger, the cross term is
    // negative.
    EXPECT_LT(one.job.PointValue(one.run.coefficients, kPointCoefficients, 0, kDxy, 0), 0.0f);
}

}  // namespace
}  // namespace vh::transport
