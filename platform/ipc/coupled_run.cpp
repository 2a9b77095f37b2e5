#include "platform/ipc/coupled_run.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/companion.h"
#include "platform/ipc/lock_file.h"

namespace vh {
namespace {

void Tell(std::string* detail, const std::string& text) {
    if (detail) *detail = text;
}

}  // namespace

CoupledMaster::~CoupledMaster() {
    Abandon();
}

void CoupledMaster::Abandon() {
    if (gate_) gate_->Close();
    partner_.Kill();
    gate_.reset();
    block_.reset();
}

CoupledStart CoupledMaster::Start(const std::string& program, const CoupledRunRequest& request,
                                  std::string* detail) {
    const std::string path = CompanionPath(program);
    if (path.empty()) {
        Tell(detail, program);
        return CoupledStart::NotFound;
    }
    return StartAt(path, request, detail);
}

CoupledStart CoupledMaster::StartAt(const std::string& path, const CoupledRunRequest& request,
                                    std::string* detail) {
    Abandon();
    // Blocks of masters that crashed before are let go before this run makes its own.
    RemoveOrphanedSharedBlocks();
    const std::string answered = AskProgramVersion(path, request.versionTimeout);
    if (answered != request.version) {
        Tell(detail, answered);
        return CoupledStart::WrongVersion;
    }
    session_ = MakeSessionId();
    std::vector<SharedRegionSpec> regions = request.regions;
    regions.insert(regions.begin(), SharedRegionSpec{kTurnRegionName, sizeof(TurnGateState)});
    const bool namesLock = !request.masterLock.empty() && request.masterLock.size() < kMasterLockRegionBytes;
    if (namesLock) regions.push_back({kMasterLockRegionName, kMasterLockRegionBytes});
    std::string error;
    block_ = SharedBlock::Create(session_, kCoupledBlockName, regions, &error);
    if (void* lock =
            block_ && namesLock ? block_->Region(kMasterLockRegionName, kMasterLockRegionBytes) : nullptr)
        std::memcpy(lock, request.masterLock.c_str(), request.masterLock.size() + 1);
    auto* turn = block_ ? static_cast<TurnGateState*>(block_->Region(kTurnRegionName, sizeof(TurnGateState)))
                        : nullptr;
    if (!turn || !TurnGate::Initialise(turn, TurnSide::Peer, kRequestLoadFile)) {
        Tell(detail, error);
        block_.reset();
        return CoupledStart::NoBlock;
    }
    if (!partner_.Start(path, {request.dataFile, SessionIdText(session_)}, &error)) {
        Tell(detail, error);
        block_.reset();
        return CoupledStart::CannotStart;
    }
    gate_.emplace(turn, TurnSide::Master, [this] { return partner_.Alive(); });
    std::int32_t answer = 0;
    switch (gate_->Await(request.loadTimeout, &answer)) {
        case TurnWait::Ours:
            if (answer == kAnswerFileLoaded) return CoupledStart::Started;
            Abandon();
            return CoupledStart::LoadFailed;
        case TurnWait::TimedOut:
            Abandon();
            return CoupledStart::TimedOut;
        case TurnWait::Closed:
            Abandon();
            return CoupledStart::LoadFailed;
        case TurnWait::PeerDied:
        case TurnWait::Broken:
            break;
    }
    Abandon();
    return CoupledStart::PeerDied;
}

bool CoupledMaster::EndRun(std::chrono::milliseconds timeout) {
    if (!gate_) return false;
    gate_->HandOver(kRequestEndRun);
    const bool ended = partner_.WaitForExit(timeout);
    Abandon();
    return ended;
}

PeerAttach CoupledPeer::Attach(const std::string& sessionText, std::chrono::milliseconds timeout,
                               std::string* error) {
    master_ = ParseSessionId(sessionText);
    if (master_ == 0) {
        if (error) *error = "not a session id: " + sessionText;
        return PeerAttach::NoBlock;
    }
    bool missing = false;
    block_ = SharedBlock::Open(master_, kCoupledBlockName, error, &missing);
    if (!block_) return missing ? PeerAttach::NoBlock : PeerAttach::Refused;
    auto* turn = static_cast<TurnGateState*>(block_->Region(kTurnRegionName, sizeof(TurnGateState)));
    if (!turn) {
        if (error) *error = "the master's block holds no turn";
        block_.reset();
        return PeerAttach::Refused;
    }
    // The block is this user's and laid out by its master; the master has it mapped since before it
    // started this program, so the name serves nobody any longer, whether the master still runs or not.
    block_->Unlink();
    std::size_t lockBytes = 0;
    const auto* lock = static_cast<const char*>(block_->Region(kMasterLockRegionName, 0, &lockBytes));
    if (lock && std::memchr(lock, '\0', lockBytes)) masterLock_ = lock;
    const int masterPid = SessionProcessId(master_);
    gate_.emplace(turn, TurnSide::Peer, [masterPid] { return ProcessRuns(masterPid); });
    std::int32_t request = 0;
    // The turn is the peer's from the start: a master that died before it came would not be noticed.
    const TurnWait wait = ProcessRuns(masterPid) ? gate_->Await(timeout, &request) : TurnWait::PeerDied;
    if (wait != TurnWait::Ours || request != kRequestLoadFile) {
        if (error) *error = "the master did not ask to load the file";
        RemoveDeadMastersLock();
        gate_.reset();
        block_.reset();
        return PeerAttach::NoMaster;
    }
    return PeerAttach::Attached;
}

void CoupledPeer::RemoveDeadMastersLock() const {
    if (masterLock_.empty() || master_ == 0 || ProcessRuns(SessionProcessId(master_))) return;
    // Only what a run lock can be: an empty file of this user's that no process holds. Taken and released,
    // it goes under its own lock, so that a run that took it over in between keeps it.
    struct stat info {};
    if (::lstat(masterLock_.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        info.st_size != 0 || CheckRunLockFile(masterLock_) != RunLockState::Stale)
        return;
    RunLock leftover;
    if (leftover.Take(masterLock_) == RunLockResult::Created) leftover.Release();
}

bool CoupledPeer::ReportLoaded(bool loaded) {
    return gate_ && gate_->HandOver(loaded ? kAnswerFileLoaded : kAnswerCannotLoad);
}

}  // namespace vh
