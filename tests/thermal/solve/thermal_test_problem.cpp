/*
 * Builds small thermal problems as data-file text and runs them through the solver's own reader
 * and drivers. A test fills a KldProblem, usually by meshing a strip and then fixing or loading
 * its end columns, and the text made from it is written to a folder and read back into the run's
 * problem. From there one path fits the functions and calls a driver directly, while the other
 * prepares a start step and runs the whole analysis with result files. Both paths share the job,
 * which refers to the problem, run state and recording channel of the same run object.
 */
#include "tests/thermal/solve/thermal_test_problem.h"

#include <cmath>
#include <fstream>

#include "testsupport/test_folder.h"
#include "thermal/solve/thermal_data_reader.h"
#include "thermal/solve/thermal_drivers.h"
#include "thermal/solve/thermal_initial_conditions.h"
#include "thermal/solve/thermal_run_setup.h"
#include "thermal/solve/thermal_start.h"

namespace vh::thermal::test {

namespace {

void Line(std::string& text, const std::string& line) {
    text += line;
    text += "\r\n";
}

// Functions are numbered from 1 by their place in the vector. `types` is read only for boundary
// functions, where it must hold one entry per function; the other kinds leave it empty.
void FunctionSection(std::string& text, ThermalSection section, int kind,
                     const std::vector<Points>& functions, const std::vector<int>& types = {}) {
    Line(text, ThermalKeywordLine(section, static_cast<long long>(functions.size())));
    for (std::size_t f = 0; f < functions.size(); ++f) {
        ThermalFunctionHeader header;
        header.number = static_cast<int>(f + 1);
        header.pointCount = static_cast<int>(functions[f].size());
        if (kind == kThermalBoundaryFunction) header.boundaryType = types[f];
        Line(text, FormatThermalFunctionHeader(kind, header));
        Line(text, " Function");
        for (const auto& [x, y] : functions[f]) Line(text, FormatThermalFunctionPoint(x, y));
    }
}

}  // namespace

// Steps, materials, functions and flux sections get their numbers from their positions, so a
// material whose conductivityFunction is 1 refers to conductivity[0]. Nodes and elements carry
// their own numbers, and an empty vector still writes its heading with a count of 0.
std::string KldProblem::Text() const {
    std::string text;
    Line(text, ThermalKeywordOnlyLine(ThermalSection::FileInfo));
    Line(text, FormatThermalFileInfo(kThermalDataFileVersion));
    Line(text, ThermalKeywordOnlyLine(ThermalSection::Title));
    for (const char* field : {" Test problem", " Closed form", " 12/15/26", " 14:00:00"}) Line(text, field);
    Line(text, ThermalKeywordOnlyLine(ThermalSection::Analysis));
    Line(text, FormatThermalAnalysis(analysis));
    Line(text, ThermalKeywordOnlyLine(ThermalSection::Converge));
    Line(text, FormatThermalConverge(converge));
    ThermalTimeLine timeLine;
    timeLine.count = static_cast<long long>(steps.size());
    Line(text, FormatThermalTimeLine(timeLine));
    for (std::size_t s = 0; s < steps.size(); ++s)
        Line(text, FormatThermalTimeRow({static_cast<int>(s + 1), steps[s].first, steps[s].second, 1}));
    Line(text, ThermalKeywordLine(ThermalSection::Material, static_cast<long long>(materials.size())));
    for (std::size_t m = 0; m < materials.size(); ++m) {
        const KldMaterial& k = materials[m];
        Line(text, FormatThermalMaterial({static_cast<int>(m + 1), k.conductivityFunction, k.unfrozenFunction,
                                          k.frozenCapacity, k.unfrozenCapacity, k.waterContent}));
    }
    FunctionSection(text, ThermalSection::KFunction, kThermalConductivityFunction, conductivity);
    FunctionSection(text, ThermalSection::SFunction, kThermalUnfrozenWaterFunction, unfrozen);
    std::vector<Points> boundaryPoints;
    // Splits the pairs into two vectors filled in step, so that types[f] belongs to
    // boundaryPoints[f].
    std::vector<int> types;
    for (const auto& [type, points] : boundary) {
        types.push_back(type);
        boundaryPoints.push_back(points);
    }
    FunctionSection(text, ThermalSection::BFunction, kThermalBoundaryFunction, boundaryPoints, types);
    FunctionSection(text, ThermalSection::MFunction, kThermalModifierFunction, modifiers);
    Line(text, ThermalKeywordLine(ThermalSection::Node, static_cast<long long>(nodes.size())));
    for (const ThermalNodeRow& node : nodes) Line(text, FormatThermalNode(node));
    Line(text, ThermalKeywordLine(ThermalSection::Element, static_cast<long long>(elements.size())));
    for (const vh::framework::MeshElementRow& element : elements) Line(text, FormatThermalElement(element));
    Line(text, ThermalKeywordLine(ThermalSection::Pole, 0));
    Line(text, ThermalKeywordLine(ThermalSection::Flux, static_cast<long long>(fluxSections.size())));
    for (std::size_t f = 0; f < fluxSections.size(); ++f) {
        const int number = static_cast<int>(f + 1);
        Line(text, FormatThermalFluxSection(number, static_cast<int>(fluxSections[f].size())));
        for (const ThermalSegmentRow& segment : fluxSections[f])
            Line(text, FormatThermalSegment(number, segment));
    }
    Line(text, ThermalKeywordLine(ThermalSection::QBoundary, static_cast<long long>(edges.size())));
    for (const vh::framework::MeshEdgeBoundaryRow& edge : edges)
        Line(text, vh::framework::FormatMeshEdgeBoundaryRow(edge));
    // Each material's colour, as the DEFINE program saves it.
    Line(text, ThermalKeywordLine(ThermalSection::MaterialColour, static_cast<long long>(materials.size())));
    for (std::size_t m = 0; m < materials.size(); ++m)
        Line(text, FormatThermalColour(ThermalColourRow{static_cast<int>(m + 1), 255, 128, 64}));
    return text;
}

// Replaces nodes and elements but leaves the edges alone. Boundary conditions set on nodes are
// lost here, so mesh first and then fix columns or apply fluxes.
void KldProblem::MeshStrip(const std::vector<float>& xs, float height, float initial, int initialType) {
    nodes.clear();
    elements.clear();
    for (std::size_t i = 0; i < xs.size(); ++i) {
        for (int top = 0; top < 2; ++top) {
            ThermalNodeRow node;
            node.number = static_cast<int>(2 * i + 1 + top);
            node.x = xs[i];
            node.y = top ? height : 0.0f;
            node.initialType = initialType;
            node.initialValue = initial;
            nodes.push_back(node);
        }
    }
    // Corners run counter-clockwise from the upper right: the first element has nodes 4, 2, 1, 3.
    // Testing i + 1 keeps an empty xs from wrapping the unsigned size.
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        vh::framework::MeshElementRow element;
        element.number = static_cast<int>(i + 1);
        const int left = static_cast<int>(2 * i + 1), right = left + 2;
        element.nodes[0] = right + 1;
        element.nodes[1] = left + 1;
        element.nodes[2] = left;
        element.nodes[3] = right;
        element.material = 1;
        element.integrationOrder = 4;
        element.thickness = 1.0f;
        elements.push_back(element);
    }
}

void KldProblem::FixColumn(int i, float temperature) {
    for (int top = 0; top < 2; ++top) {
        ThermalNodeRow& node = nodes[static_cast<std::size_t>(2 * i + top)];
        node.boundaryType = kTemperatureBoundary;
        node.boundaryValue = temperature;
    }
}

// The nodes only get the boundary type; q itself goes on the edge row. The edge belongs to the
// element beside it: with five elements, i = 0 gives nodes 1 and 2 of element 1, and i = 5 gives
// nodes 11 and 12 of element 5.
void KldProblem::FluxOnEnd(int i, float q) {
    const int bottom = 2 * i + 1, top = bottom + 1;
    for (int node : {bottom, top}) nodes[static_cast<std::size_t>(node - 1)].boundaryType = kUnitFluxBoundary;
    const int element = i == 0 ? 1 : i;
    edges.push_back({bottom, top, element, 0, q, 0, 0});
}

std::vector<float> GradedPositions(float length, int count, float ratio) {
    std::vector<float> xs{0.0f};
    // The widths form a geometric series, which is solved for its first term; a ratio of 1 would
    // divide by zero and takes equal widths instead. Length 7, count 3 and ratio 2 give a first
    // width of 1 and positions 0, 1, 3, 7.
    const double first = ratio == 1 ? length / count : length * (ratio - 1) / (std::pow(ratio, count) - 1);
    double x = 0, width = first;
    for (int i = 0; i < count; ++i) {
        x += width;
        width *= ratio;
        // The last position is the length itself, free of the rounding summed up in x.
        xs.push_back(static_cast<float>(i + 1 == count ? length : x));
    }
    return xs;
}

int ThermalTestRun::Read(const std::string& text) {
    // A folder the test has already set is kept, along with whatever it placed there beforehand.
    if (folder.empty()) folder = vh::test::MakeTestFolder("thermal_solve_");
    problem.dataFilePath = folder + "/problem.kld";
    // Binary mode keeps the CR LF endings as they are, and the temporary stream closes at the end
    // of this statement, before the reader opens the file.
    std::ofstream(problem.dataFilePath, std::ios::binary) << text;
    return ReadThermalDataForSolver(job);
}

int ThermalTestRun::Solve(const KldProblem& kld) {
    // A failed read or fit gives -1, so a test can tell it from a driver's 0.
    if (!Read(kld.Text()) || !FitFunctionsAndSetNodeCodes(job)) return -1;
    return problem.analysisKind == kTransient ? RunTransientThermal(job) : RunSteadyStateThermal(job);
}

int ThermalTestRun::Start(const KldProblem& kld, int startStep) {
    if (!Read(kld.Text())) return -1;
    if (job.results == nullptr) job.results = &files;
    SetDefaultStartStep(job);
    // Comes after the default start step so that it overrides it; a steady run ignores startStep.
    if (job.Transient()) SetThermalStartStep(job, startStep);
    if (!PrepareThermalStart(job)) return -1;
    return RunThermalAnalysis(job);
}

}  // namespace vh::thermal::test
