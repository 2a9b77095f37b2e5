#pragma once
// The seepage solver started and ended by the master of a coupled run (the stress solver's consolidation,
// the transport solver's density-dependent run), the same way for every master: found as a companion,
// checked by its version, given the master's regions and the questions'; after the run told to end, and
// ended, since it never outlives its master.
#include <string>
#include <vector>

#include "platform/ipc/coupled_run.h"
#include "platform/ipc/shared_block.h"

namespace vh::solvecore {

// "Wendal SOLVE did not end as it should after the analysis.", in every master's string table.
constexpr int kStrSeepagePartnerEndedBadly = 4052;

// Starts the seepage solver on its data file with the master's regions, and gives it the master's window,
// beside which it opens its own at the first question; the partner is told the run lock file the master
// holds (none outside a run), which it removes should the master be killed.
vh::CoupledStart StartSeepagePartner(vh::CoupledMaster& master, const std::string& dataFile,
                                     std::vector<vh::SharedRegionSpec> regions, std::string* detail,
                                     const std::string& masterLock = {});

// Moves the master's window where the partner asked while it answered the questions before the run
// (nothing when it asked for nothing).
void MoveMasterBesidePartner(const vh::CoupledMaster& master);

// Ends the partner, whose exchange the master has ended: a stopped or failed run's at once, a completed
// run's given time to end of itself. After a completed run the partner has completed its own and ends
// well; the panel says when it did not. Nothing without a partner.
void EndSeepagePartner(vh::CoupledMaster& master, bool runCompleted);

}  // namespace vh::solvecore
