// The transport solver's reading of the files beside its data file, on a strip of six nodes and two
// four-point elements over steady seepage: the first byte picks the file (0 the seepage velocity file, 1
// the material file, 2 the head file, each of step 0 beside sound others; 3 the initial heads, 4 a chosen
// initial concentration file, 5 the particle file a tracking run goes on from), the rest is the file.
// Whatever the file, what a reader takes must be finite and sit at the node or point its row names.
#include <cmath>
#include <string>

#include "framework/core/result_table_titles.h"
#include "framework/core/seepage_result_rows.h"
#include "platform/base/fixed_row.h"
#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "transport/solve/transport_initial_state.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_seepage_input.h"

using namespace vh::transport;
using vh::framework::SeepageTableKind;

namespace {

// Builds a sound result file around the rows given: the lines for step 0 at time 0, then the
// titles and a rule of = signs. Titles and rule length come from the SeepageTableTitles entry for
// the kind, so a change there reaches these files without an edit here. Lines end in CR LF.
std::string Table(SeepageTableKind kind, const std::string& rows) {
    const auto& table = vh::framework::SeepageTableTitles(kind);
    return "Strip\r\nfuzz\r\n\r\n\r\n0   +0.0000E+000 = Step Number, Elapsed time\r\n   \r\n" +
           std::string(table.titles) + "\r\n" + std::string(static_cast<std::size_t>(table.ruleLength), '=') +
           "\r\n" + rows;
}

// Gives eight rows, points 1 to 4 of element 1 and then of element 2, which must agree with the
// two elements of integration order 4 that Strip makes. Each row is copied into the text before
// the shared buffer is filled again.
std::string PointRows(bool velocity) {
    vh::FixedRow row;
    std::string rows;
    for (int e = 1; e <= 2; ++e) {
        for (int g = 1; g <= 4; ++g) {
            rows += std::string(velocity ? vh::framework::SeepageGaussPointRow(row, e, g, 0.1, 0, 0, 0)
                                         : vh::framework::SeepageGaussPointRow(row, e, g, 0, 1e-5, 0, 0.3)) +
                    "\r\n";
        }
    }
    return rows;
}

// Nodes go in column by column, bottom before top, so they number 1 (0,0), 2 (0,1), 3 (1,0), 4
// (1,1), 5 (2,0) and 6 (2,1).
void Strip(TransportProblem& p) {
    for (int i = 0; i < 3; ++i) {
        for (const float y : {0.0f, 1.0f}) {
            TransportNode node;
            node.x = static_cast<float>(i);
            node.y = y;
            p.nodes.push_back(node);
        }
    }
    // Sized after the last node is added, so that there is one concentration per node.
    p.concentrations.resize(p.nodes.size());
    for (int e = 0; e < 2; ++e) {
        SolverElement element;
        element.thickness = 1;
        // The bottom left node of element e, counted from 1. The corners then run bottom right,
        // bottom left, top left, top right: 3, 1, 2, 4 for the first element and 5, 3, 4, 6 for
        // the second, which share nodes 3 and 4.
        const int bottom = 2 * e + 1;
        element.nodes[0] = bottom + 2;
        element.nodes[1] = bottom;
        element.nodes[2] = bottom + 1;
        element.nodes[3] = bottom + 3;
        element.material = 1;
        element.integrationOrder = 4;
        p.elements.push_back(element);
    }
    TransportMaterial material;
    material.conductivityFunction = 1;
    material.longitudinal = material.transverse = 0.1f;
    p.materials.push_back(material);
    p.maxIterations = 2;
    p.tolerancePercent = 1;
    p.timeSteps = {{1.0f, 1.0f, 1}};
    p.seepage.analysisKind = kSteadySeepage;
    // These counts must agree with the mesh above and with the rows the sound files are given.
    p.seepage.nodeCount = 6;
    p.seepage.elementCount = 2;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    TransportProblem problem;
    TransportRunState run;
    TransportRunChannel channel;
    channel.active.store(true);
    const TransportJob job{problem, run, channel};
    Strip(problem);
    const int kind = data[0] % 6;
    // The analysis kind and the particles are set before the run is prepared, so that the set-up
    // already sees a tracking problem.
    if (kind == 5) {
        problem.analysisKind = kParticleTracking;
        problem.particles.resize(2);
    }
    problem.dataFilePath = WriteFuzzInput(nullptr, 0, "plume.mrn");
    if (!FitTransportFunctionsAndSetNodeCodes(job) || !PrepareTransportRun(job)) return 0;
    const std::string seepagePath = WriteFuzzInput(nullptr, 0, "flow.wnd");
    const auto file = [&](const char* name, const std::string& text) {
        return WriteFuzzInput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), name);
    };
    // The first byte has been used to pick the file, so the text starts at the second; an input of
    // one byte gives an empty file.
    const auto fuzzed = [&](const char* name) { return WriteFuzzInput(data + 1, size - 1, name); };
    int read = 0;
    if (kind <= 2) {
        vh::FixedRow row;
        std::string heads;
        for (int n = 1; n <= 6; ++n)
            heads += std::string(vh::framework::SeepageHeadRow(row, n, 2, 0, 0)) + "\r\n";
        // Just one of the three files carries the input and the other two are sound, so the
        // reader's handling of each file is tried without faults in its neighbours.
        if (kind == 0)
            fuzzed("flow.v00");
        else
            file("flow.v00", Table(SeepageTableKind::Velocity, PointRows(true)));
        if (kind == 1)
            fuzzed("flow.m00");
        else
            file("flow.m00", Table(SeepageTableKind::Material, PointRows(false)));
        if (kind == 2)
            fuzzed("flow.h00");
        else
            file("flow.h00", Table(SeepageTableKind::Head, heads));
        SeepageResultFiles files(seepagePath);
        float flowTime = 0;
        read = files.Load(job, 0, flowTime);
    } else {
        InitialStateChoice choice;
        choice.seepageDataPath = seepagePath;
        if (kind == 3) fuzzed("flow.h00");
        if (kind == 4) choice.concentrationFile = fuzzed("plume.c00");
        if (kind == 5) {
            choice.particleFile = fuzzed("plume.p01");
            // The start step goes with the particle file's p01 ending: the tracking run goes on at
            // the step after it.
            run.startStep = 2;
        }
        read = ReadTransportInitialConditions(job, choice);
    }
    // A refused file is a proper outcome; the checks below hold only for what a reader says it
    // took.
    if (read == 0) return 0;
    for (const TransportNode& node : problem.nodes) {
        if (!std::isfinite(node.totalHead) || !std::isfinite(node.waterFlux))
            FuzzPropertyFailed("a node's head or water flux not finite");
    }
    for (const NodeConcentration& c : problem.concentrations) {
        if (!std::isfinite(c.current)) FuzzPropertyFailed("a concentration not finite");
    }
    // Element numbers count from 1 to 2 here, and 0 passes as well. The finite test comes first
    // and also catches values that are not numbers.
    for (const TransportParticle& particle : problem.particles) {
        if (!std::isfinite(particle.x) || !std::isfinite(particle.y) || particle.element < 0 ||
            particle.element > problem.ElementCount())
            FuzzPropertyFailed("a particle off the mesh's numbers");
    }
    for (const float v : run.velocity) {
        if (!std::isfinite(v)) FuzzPropertyFailed("a velocity not finite");
    }
    return 0;
}
