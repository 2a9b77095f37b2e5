#pragma once
// The partner program a coupled run's master starts and works with: a child process started without a
// shell (each argument passed as one), watched while the master waits for it, and never left behind.
// Unlike a companion started from the Tools menu, it is the master's child: the master must know at once
// when it ends.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace vh {

class PeerProcess {
  public:
    PeerProcess() = default;
    // A peer still running when its master lets it go is ended (SIGKILL) and reaped.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // False with the reason in error when the program cannot be started. The peer runs without the
    // headless script of its master's user (VARNHOLT_SCRIPT) and with VARNHOLT_DRIVEN=1: its master drives
    // it.
    bool Start(const std::string& path, const std::vector<std::string>& arguments,
               std::string* error = nullptr);
    // Whether the peer still runs (an ended peer is reaped here, so its exit status is kept).
    bool Alive();
    // Waits at most `timeout` for the peer to end; true when it has.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // Ends the peer at once and reaps it.
    void Kill();

    pid_t Pid() const { return pid_; }
    // The exit status as waitpid gave it, once the peer has ended.
    int ExitStatus() const { return status_; }

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
};

// Whether the process `pid` still runs: one that has ended but was not yet reaped by its parent (a zombie)
// does not — it will never answer again.
bool ProcessRuns(pid_t pid);

// Runs `path --version` and returns the first line it writes, without its line end; empty when the
// program cannot be run, writes nothing or does not end within the time-out (it is then killed).
std::string AskProgramVersion(const std::string& path, std::chrono::milliseconds timeout);

}  // namespace vh
