#include "transport/solve/transport_start.h"

#include "framework/core/data_file_name.h"
#include "transport/solve/transport_data_reader.h"
#include "transport/solve/transport_run.h"
#include "transport/solve/transport_seepage_input.h"

namespace vh::transport {

std::string SeepageDataPathOf(const TransportProblem& p) {
    return vh::framework::PathWithExtension(p.dataFilePath, ".wnd");
}

int PrepareTransportStart(const TransportJob& job, const InitialStateChoice& choice) {
    const std::string seepage = SeepageDataPathOf(job.problem);
    InitialStateChoice initial = choice;
    initial.seepageDataPath = seepage;
    return ReadSeepageDataSummary(job, seepage) && CheckSeepageCompatibility(job) &&
                   CheckSeepageStepsSaved(job, seepage) && FitTransportFunctionsAndSetNodeCodes(job) &&
                   PrepareTransportRun(job) && ReadTransportInitialConditions(job, initial)
               ? 1
               : 0;
}

int RunTransportAnalysis(const TransportJob& job) {
    SeepageResultFiles seepage(SeepageDataPathOf(job.problem));
    return RunTransportTransient(job, seepage);
}

}  // namespace vh::transport
