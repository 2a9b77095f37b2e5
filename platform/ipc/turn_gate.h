#pragma once
// Whose turn it is between the two programs of a coupled run, kept in a region of their shared block:
// one side works while the other waits, then hands the turn over with a request code ("solve the step",
// "file loaded", "stop"). A wait sleeps on a process-shared condition variable, never spins, ends at its
// time-out, and notices a partner that died — whether it died holding the lock (robust mutex) or simply
// stopped answering (its process is looked at while waiting).
#include <pthread.h>

#include <chrono>
#include <cstdint>
#include <functional>

namespace vh {

enum class TurnSide : std::int32_t { Master = 0, Peer = 1 };

// Kept in shared memory: laid out by TurnGate::Initialise, then touched only through a TurnGate.
struct TurnGateState {
    pthread_mutex_t mutex;
    pthread_cond_t changed;
    std::uint32_t magic;
    std::int32_t holder;      // the side whose turn it is
    std::int32_t request;     // what the holder is asked to do
    std::int32_t closedBy;    // -1 while open; else the side that ended the exchange
    std::int32_t diedSide;    // -1; else the side found dead holding the lock
    std::uint64_t handOvers;  // how often the turn has changed hands
};

enum class TurnWait {
    Ours,      // our turn, with the request
    TimedOut,  // the partner is alive but did not hand over in time
    PeerDied,  // the partner's process is gone, or it died holding the lock
    Closed,    // the partner ended the exchange
    Broken,    // the state is not a gate's (never initialised, or overwritten)
};

// Whether the partner still runs; asked while waiting.
using PartnerAlive = std::function<bool()>;

class TurnGate {
  public:
    // Lays out a gate in `state` (the master, before the peer starts): the turn starts with `first`,
    // asked `request`. False when the platform refuses a process-shared robust lock.
    static bool Initialise(TurnGateState* state, TurnSide first, std::int32_t request);

    TurnGate(TurnGateState* state, TurnSide side, PartnerAlive partnerAlive);

    // Gives the turn to the other side with a request. False when the partner died holding the lock
    // or the gate is closed or broken.
    bool HandOver(std::int32_t request);
    // Waits for our turn at most `timeout`; the request it brought is put in `request`.
    TurnWait Await(std::chrono::milliseconds timeout, std::int32_t* request = nullptr);
    // Ends the exchange from this side and wakes the partner.
    void Close();

    std::uint64_t HandOvers() const;

  private:
    // Locks the mutex; false when the partner died holding it (the state is then marked consistent and
    // the gate closed, since what the partner was writing cannot be trusted).
    bool Lock();
    // Marks the partner dead while holding the lock that it left, and lets the lock go.
    void RecoverFromDeadPartner();

    TurnGateState* state_;
    std::int32_t side_;
    PartnerAlive partnerAlive_;
};

// How often a waiting side looks whether its partner still runs.
constexpr std::chrono::milliseconds kPartnerCheckInterval{50};

}  // namespace vh
