/*
 * Keeps one atomic flag, so one thread can set it while another reads without a lock.
 */
#include "framework/document/problem_hold.h"

#include <atomic>

namespace vh::framework {

namespace {
std::atomic<bool> g_problemHeld{false};
}  // namespace

void HoldProblemForWorker(bool held) {
    g_problemHeld.store(held);
}

bool ProblemHeldByWorker() {
    return g_problemHeld.load();
}

}  // namespace vh::framework
