#include "stress/contour/stress_information_rows.h"

#include <cmath>

#include "contourcore/fieldcontours/element_regions.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/results/field_information_rows.h"
#include "platform/base/string_table.h"
#include "stress/contour/stress_quantities.h"
#include "stress/contour/stress_step_results.h"
#include "stress/files/stress_problem_codes.h"

using namespace vh::contourcore;

namespace vh::stress {

namespace {

constexpr int kStrXCoordinate = 481;
constexpr int kStrYCoordinate = 482;
constexpr int kStrFirstNodeQuantity = 700;  // the 39 node quantities of the graphs, 700 to 738
constexpr int kStrMoment = 545;
constexpr int kStrRotation = 546;
constexpr int kStrFirstPointRow = 550;  // rows 2 to 26 at 552 to 576
constexpr int kStrFirstStateOfModel = 580;
constexpr int kStrPastYield = 579;
constexpr int kStrYes = 588;
constexpr int kStrNo = 589;

// The contour quantity listed as node quantity k (k from 0; -1 for those computed here).
struct NodeLine {
    int quantity;  // contour quantity, or -1
    int graphIndex;
};

// The labels of the property columns by the model: Poisson's ratio or modulus of the elastic models,
// undrained strength or plastic strain, void ratio or hardening of the Cam-Clay models, the stiffnesses
// of the slip surface; none for other models.
int StateCaption(int model, int column) {
    int row = -1;
    if (model >= kLinearElastic && model <= kElasticPlastic) row = 0;
    if (model == kStrainSoftening) row = 1;
    if (model == kCamClay || model == kModifiedCamClay) row = 2;
    if (model == kSlipSurface) row = 3;
    return row < 0 ? 0 : kStrFirstStateOfModel + column * 4 + row;
}

}  // namespace

std::vector<std::string> StressNodeInformationRows(const ResultProblem& problem, int node) {
    std::vector<std::string> rows;
    if (node < 0 || static_cast<std::size_t>(node) >= problem.nodes.size() ||
        static_cast<std::size_t>(node) >= FieldOf(problem).nodeValues.size())
        return rows;
    const ResultNode& n = problem.nodes[static_cast<std::size_t>(node)];
    const ResultNodeValues& v = FieldOf(problem).nodeValues[static_cast<std::size_t>(node)];
    const float* w = v.values;
    rows.push_back(InformationRow(kStrXCoordinate, n.x));
    rows.push_back(InformationRow(kStrYCoordinate, n.y));
    const auto graph = [&](int k, double value) {
        rows.push_back(InformationRow(kStrFirstNodeQuantity + k, value));
    };
    graph(0, w[kWordDisplacementX]);
    graph(1, w[kWordDisplacementY]);
    graph(2, w[kWordDisplacementMagnitude]);
    graph(3, w[kWordForceX]);
    graph(4, w[kWordForceY]);
    graph(5, std::sqrt(w[kWordForceX] * w[kWordForceX] + w[kWordForceY] * w[kWordForceY]));
    // Total stresses 2-7 of the contour quantities, the effective ones 8-13, skipping the normal and
    // tangential stresses of a path, which a node has not.
    for (int q = 2; q <= 7; ++q) graph(4 + q, StressQuantityOf(v, q));
    for (int q = 8; q <= 13; ++q) graph(6 + q, StressQuantityOf(v, q));
    for (int q = 14; q <= 30; ++q) graph(8 + q, StressQuantityOf(v, q));
    rows.push_back(InformationRow(kStrMoment, w[kWordMoment]));
    rows.push_back(InformationRow(kStrRotation, w[kWordRotation]));
    return rows;
}

std::vector<std::string> StressPointInformationRows(const ResultProblem& problem,
                                                    const StressResultTables& tables,
                                                    const GaussPointBlock& block, int element, int point) {
    std::vector<std::string> rows;
    if (!block.Holds(element) || point < 1 || point > kGaussBlockPoints) return rows;
    const int p = point - 1;
    ResultNodeValues v;
    float* w = v.values;
    w[kWordSx] = block.At(element, kGaussSx, p);
    w[kWordSy] = block.At(element, kGaussSy, p);
    w[kWordSz] = block.At(element, kGaussSz, p);
    w[kWordTxy] = block.At(element, kGaussTxy, p);
    w[kWordPorePressure] = block.At(element, kGaussPorePressure, p);
    w[kWordStrainX] = block.At(element, kGaussStrainX, p);
    w[kWordStrainY] = block.At(element, kGaussStrainY, p);
    w[kWordStrainZ] = block.At(element, kGaussStrainZ, p);
    w[kWordStrainXY] = block.At(element, kGaussStrainXY, p);
    for (int q = 2; q <= 26; ++q)
        rows.push_back(InformationRow(kStrFirstPointRow + q, StressQuantityOf(v, q)));
    int model = 0;
    if (static_cast<std::size_t>(element) < problem.elements.size()) {
        const ResultMaterial* material =
            ElementMaterial(problem.elements[static_cast<std::size_t>(element)], problem.materials);
        if (material != nullptr) model = material->model;
    }
    for (int column = 0; column < 2; ++column) {
        const int caption = StateCaption(model, column);
        rows.push_back(InformationRow(caption != 0 ? vh::LoadResString(caption) : std::string(),
                                      block.At(element, column == 0 ? kGaussState1 : kGaussState2, p)));
    }
    // The region the point stands in, in region order.
    static constexpr int kFourRegions[4] = {0, 1, 3, 2};
    static constexpr int kNineRegions[9] = {0, 2, 8, 6, 1, 5, 7, 3, 4};
    const int order = static_cast<std::size_t>(element) < problem.elements.size()
                          ? problem.elements[static_cast<std::size_t>(element)].integrationOrder
                          : 0;
    int region = order == 4 ? kFourRegions[p % 4] : order == 9 ? kNineRegions[p] : p;
    const bool yielded = static_cast<std::size_t>(element) < tables.elements.size() && region < 9 &&
                         tables.elements[static_cast<std::size_t>(element)].yielded[region] != 0;
    rows.push_back(vh::LoadResString(kStrPastYield) + "\t" + vh::LoadResString(yielded ? kStrYes : kStrNo));
    return rows;
}

}  // namespace vh::stress
