// The transport solver's strict reader of .mrn data files, and on a file it takes, what Start makes of it:
// the functions fitted and the nodes coded, the set-up and the steps of the analysis's driver over a steady
// flow. Meshes, iterations and time tables are held small, so that an input runs in milliseconds.
#include "tests/fuzz/fuzz_input.h"
#include "transport/solve/transport_data_reader.h"
#include "transport/solve/transport_particle_tracking.h"
#include "transport/solve/transport_run.h"

using namespace vh::transport;

namespace {

constexpr int kMostNodes = 200;
constexpr int kMostElements = 200;
constexpr int kMostIterations = 4;
constexpr std::size_t kMostTimeSteps = 3;

// A steady flow along x through every point, water leaving wherever a node's review asks it to.
class SteadyFlow final : public SeepageSource {
  public:
    int Load(const TransportJob& job, float, float& flowTime) override {
        for (std::size_t g = 0; g < job.run.waterContent.size(); ++g) job.run.waterContent[g] = 0.3f;
        for (std::size_t g = 0; g < job.run.velocity.size(); ++g) job.run.velocity[g] = g % 2 ? 0.0f : 0.1f;
        for (TransportNode& node : job.problem.nodes) {
            node.waterFlux = node.exitReview != kNoExitReview ? -0.05f : 0.0f;
            node.contributingLength = 0.5f;
        }
        flowTime = 1e30f;
        return 1;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TransportProblem problem;
    TransportRunState run;
    TransportRunChannel channel;
    const TransportJob job{problem, run, channel};
    problem.dataFilePath = WriteFuzzInput(data, size, "problem.mrn");
    if (!ReadTransportDataForSolver(job) || problem.NodeCount() > kMostNodes ||
        problem.ElementCount() > kMostElements)
        return 0;
    if (problem.maxIterations > kMostIterations) problem.maxIterations = kMostIterations;
    if (problem.timeSteps.size() > kMostTimeSteps) problem.timeSteps.resize(kMostTimeSteps);
    problem.dataFilePath.clear();  // no convergence file
    channel.active.store(true);
    if (!FitTransportFunctionsAndSetNodeCodes(job) || !PrepareTransportRun(job)) return 0;
    SteadyFlow flow;
    // The driver Start runs for the file's analysis: a particle-tracking problem has no concentrations to
    // step.
    if (problem.analysisKind == kParticleTracking)
        RunParticleTracking(job, flow);
    else
        RunTransportTransient(job, flow);
    return 0;
}
