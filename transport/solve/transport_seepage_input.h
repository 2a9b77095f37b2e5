#pragma once
// The seepage results a transport step is carried by: the seepage step that serves a transport time, the
// velocity, material and head files of that step read on the shared seepage rows, and the boundary length
// each node's water flux is spread over.
#include <string>

#include "transport/solve/transport_job.h"

namespace vh::transport {

// The seepage step whose results serve transport time t, and the flow time up to which they do: step 0
// for good over a steady seepage problem; over a transient one the first saved step at or after t, the last
// saved step for all later times (flow time 1e30). false for a transient problem without a saved step.
bool SelectSeepageStep(const SeepageSummary& seepage, float t, int& step, float& flowTime);

// Every node's contributing length: its share of the boundary sides both of whose corners carry water.
void ComputeContributingLengths(const TransportJob& job);

// The seepage result files beside the seepage data file: the step for each time, its velocities and
// water contents at the integration points, heads and water fluxes at the nodes. Every row is matched to
// the element, point or node it names; a file of another mesh or order is refused with the line.
class SeepageResultFiles final : public SeepageSource {
  public:
    explicit SeepageResultFiles(std::string seepageDataPath) : seepageDataPath_(std::move(seepageDataPath)) {}
    int Load(const TransportJob& job, float t, float& flowTime) override;
    // The step last read, -1 before the first.
    int StepInMemory() const { return step_; }

  private:
    std::string seepageDataPath_;
    int step_ = -1;
};

// 1 when the seepage problem has results to carry the transport: a transient one without a saved step
// has none, and the run is refused naming its data file.
int CheckSeepageStepsSaved(const TransportJob& job, const std::string& seepageDataPath);

}  // namespace vh::transport
