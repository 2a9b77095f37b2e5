// A stand-in for the partner solver of a coupled run: answers --version with VH_FAKE_PEER_VERSION (or
// nothing when that is unset), attaches to the master named on its command line ("<script> <session>",
// where a real partner gets its data file), and plays the script file's steps (testsupport/
// scripted_turns.h). Ends with 0 when the script went as written, 1 otherwise, the reason on stderr (and
// the run lock of a master that died removed).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ipc/coupled_run.h"
#include "testsupport/scripted_turns.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        if (const char* version = std::getenv("VH_FAKE_PEER_VERSION")) std::printf("%s\n", version);
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: fake_coupling_peer <script> <session>\n");
        return 2;
    }
    std::vector<std::string> script;
    std::ifstream file(argv[1]);
    for (std::string line; std::getline(file, line);) script.push_back(line);
    const std::chrono::milliseconds timeout(30000);
    // The first step answers the load request, so the attach only opens the block and takes the turn.
    vh::CoupledPeer peer;
    std::string error;
    if (peer.Attach(argv[2], timeout, &error) != vh::PeerAttach::Attached) {
        std::fprintf(stderr, "fake_coupling_peer: %s\n", error.c_str());
        return 1;
    }
    auto* state = static_cast<vh::TurnGateState*>(peer.Block()->Region(vh::kTurnRegionName));
    if (!vh::testsupport::PlayTurnScript(script, *peer.Gate(), state, *peer.Block(), timeout, &error)) {
        std::fprintf(stderr, "fake_coupling_peer: %s\n", error.c_str());
        // As the seepage solver ends after a master that died.
        peer.RemoveDeadMastersLock();
        return 1;
    }
    return 0;
}
