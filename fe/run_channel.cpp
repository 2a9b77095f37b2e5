#include "fe/run_channel.h"

#include <atomic>

namespace vh::fe {

namespace {

RunChannel g_silentChannel;
// Read by the calculation thread, installed by the interface thread before the run starts.
std::atomic<RunChannel*> g_channel{&g_silentChannel};

}  // namespace

void InstallRunChannel(RunChannel* channel) {
    g_channel.store(channel ? channel : &g_silentChannel);
}

RunChannel& ActiveRunChannel() {
    return *g_channel.load();
}

void ReportSolverMessage(int stringId, std::string_view extraText) {
    ActiveRunChannel().ShowMessage(stringId, extraText);
}

}  // namespace vh::fe
