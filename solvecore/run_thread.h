#pragma once
// The one calculation thread of a solver: started by the interface thread, which alone joins it.
#include <atomic>
#include <functional>
#include <thread>

namespace vh::solvecore {

class RunThread {
  public:
    RunThread() = default;
    ~RunThread() { Join(); }
    RunThread(const RunThread&) = delete;
    RunThread& operator=(const RunThread&) = delete;

    // Starts `body` on a new thread; false, with nothing started, when the system cannot make one.
    bool Start(std::function<void()> body);
    // From Start until Join: the thread's tables are in use.
    bool IsAlive() const { return thread_.joinable(); }
    // True until the thread has done its last act.
    bool IsWorking() const { return working_.load(); }
    // Waits for an ended thread (or one that was told to stop) and forgets it.
    void Join();

  private:
    std::thread thread_;
    std::atomic<bool> working_{false};
};

}  // namespace vh::solvecore
