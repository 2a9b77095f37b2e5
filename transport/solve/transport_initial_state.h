#pragma once
// The state a transport run starts from: the concentrations of a chosen concentration file (with its
// summed masses when asked), else the data file's, with the seepage heads of the initial time or, without
// them, the nodes' elevations.
#include <string>

#include "transport/solve/transport_job.h"

namespace vh::transport {

struct InitialStateChoice {
    std::string concentrationFile;  // empty: none chosen
    bool useSumMass = false;        // the file's summed masses carry on
    std::string particleFile;       // of particle tracking: a particle file of the step before the start
    std::string seepageDataPath;
};

// 1, or 0 after a message naming the file and, where a row is at fault, its line.
int ReadTransportInitialConditions(const TransportJob& job, const InitialStateChoice& choice);

}  // namespace vh::transport
