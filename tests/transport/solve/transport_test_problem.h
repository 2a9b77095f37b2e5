#pragma once
// Transport problems for the engine's tests: strips of 4-node squares along x carried by a uniform flow,
// their flow as a seepage source, and a run from the set-up to the last step.
#include <string>
#include <string_view>
#include <vector>

#include "transport/solve/transport_job.h"

namespace vh::transport::test {

// A channel that keeps the messages the engine shows.
class RecordingChannel final : public TransportRunChannel {
  public:
    struct Message {
        int id;
        std::string extra;
    };
    void ShowMessage(int id, std::string_view extra) override {
        messages.push_back({id, std::string(extra)});
    }
    std::vector<Message> messages;
};

struct Strip {
    std::vector<double> columns;  // the x of every column of nodes, from 0
    double height = 0.05;
    double waterContent = 0.25;
    double darcyVelocity = 0.25;  // along x
    double longitudinal = 0.1, transverse = 0.01;
    double diffusion = 0;  // D*, 0: no diffusion function
    double halfLife = 0;
    double dryDensity = 0;
    double distribution = 0;  // Kd of a linear adsorption, 0: none
    double timeWeight = kBackwardDifference;
    double dt = 0.01;
    int steps = 1;
    bool inlet = true;               // "C" = 1 at x = 0
    int exitReview = kNoExitReview;  // at the last column, with the water leaving there
    int maxIterations = 20;
    float tolerancePercent = 0.01f;
};

// Columns 0, dx, 2 dx, ... up to length (the last element shorter or longer when lastElement is given).
std::vector<double> EvenColumns(double length, double dx, double lastElement = 0);

TransportProblem MakeStripProblem(const Strip& strip);

// The nodes of column i: bottom 2 i + 1, top 2 i + 2.
inline int BottomNode(int column) {
    return 2 * column + 1;
}

// A steady flow: the same Darcy velocity and water content at every point, the given water fluxes at the
// nodes (Q per node; empty: none).
class UniformFlow final : public SeepageSource {
  public:
    UniformFlow(double vx, double vy, double theta, std::vector<float> waterFlux = {})
        : vx_(vx), vy_(vy), theta_(theta), waterFlux_(std::move(waterFlux)) {}
    int Load(const TransportJob& job, float t, float& flowTime) override;
    int loads = 0;

  private:
    double vx_, vy_, theta_;
    std::vector<float> waterFlux_;
};

// The strip's flow: its velocity and, at an exit review, the water leaving the last column.
UniformFlow FlowOf(const Strip& strip, const TransportProblem& p);

// The set-up and the run, as Start runs them. 1, or what failed's 0.
int RunProblem(TransportProblem& p, SeepageSource& flow, TransportRunChannel& channel, int startStep = 1,
               TransportStepResults* results = nullptr);

// The concentration at x along the strip's bottom, linear between its columns.
double ConcentrationAt(const TransportProblem& p, double x);

// Ogata and Banks' concentration of a semi-infinite column under a step at its inlet.
double OgataBanks(double x, double t, double v, double d);

}  // namespace vh::transport::test
