#pragma once
// Particle tracking: every particle of the problem carried by the pore-water velocity of the seepage
// results, forward in time or, over steady seepage, backward, through the saved steps of the time table.
// A particle moves an eighth of its element's size at a time; it leaves the flow system where it crosses a
// side of the mesh or enters an element of a null material or an infinite one. Its path of each saved step
// is kept for the particle files.
#include <memory>

#include "transport/solve/transport_job.h"

namespace vh::transport {

// The nodes' pore velocities (run.poreVelocity): the Darcy velocity over the water content at every
// integration point, carried to the element's nodes and averaged over the elements at each node. Elements
// of null materials take no part: the seepage solver gives them no water. 1, or 0 after a message.
int ComputeNodalPoreVelocities(const TransportJob& job);

// Element e's part of it (0-based): its points' pore velocities carried to its nodes. False when one of
// its points has no water.
bool ElementNodalPoreVelocities(const TransportJob& job, int e, float* nodalX, float* nodalY);

// Whether every point of an element of a material that carries water has water; false after the message.
bool EveryPointHasWater(const TransportJob& job);

// What a run of particle tracking holds beside the problem: the elements at each corner node, the nodes'
// velocities worked out so far and the seepage results in memory. The run makes one; so does a
// benchmark that times a trace apart from the run's set-up.
class ParticleTracker {
  public:
    ParticleTracker(const TransportJob& job, SeepageSource& seepage);
    ParticleTracker(const ParticleTracker&) = delete;
    ParticleTracker& operator=(const ParticleTracker&) = delete;
    ~ParticleTracker();

    // The tables of the mesh; false after the message.
    bool Prepare();
    // The seepage results of time t, unless those in memory hold for it; false after a message or Stop.
    bool SeepageFor(double t);
    // Moves the particle (numbered from 1 in messages) up to the step's time, its path the points it
    // passed; false after a message or Stop.
    bool Track(TransportParticle& particle, int number, double stepTime);

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

// The saved steps from the start step to the last: each particle tracked to the step's time, the numbers
// inside and outside the flow system told to the panel and the step's results written. 1 when the last
// step is done or every particle has left; 0 when stopped or after a message.
int RunParticleTracking(const TransportJob& job, SeepageSource& seepage);

}  // namespace vh::transport
