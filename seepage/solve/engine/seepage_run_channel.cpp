/*
 * Holds the pointer to the installed run channel, which is never null: a silent channel stands in
 * when none is given.
 */
#include "seepage/solve/engine/seepage_run_channel.h"

namespace vh::seepage {

namespace {

SeepageRunChannel g_silentChannel;
std::atomic<SeepageRunChannel*> g_channel{&g_silentChannel};

}  // namespace

void InstallSeepageRunChannel(SeepageRunChannel* channel) {
    // The silent channel is shared, so flags and step left by earlier use are cleared before it is
    // installed again.
    if (!channel) {
        g_silentChannel.active.store(0);
        g_silentChannel.haltRequested.store(0);
        g_silentChannel.stepWillBeSaved.store(0);
        g_silentChannel.masterStopRequested.store(0);
        g_silentChannel.currentStep.store(0);
        channel = &g_silentChannel;
    }
    g_channel.store(channel);
    // The finite-element layer gets the same channel, so both report to and are stopped through
    // one object.
    vh::fe::InstallRunChannel(channel);
}

SeepageRunChannel& SeepageRun() {
    return *g_channel.load();
}

}  // namespace vh::seepage
