/*
 * Passes a turn back and forth between two processes through a TurnGateState in memory they share.
 * Initialise prepares the state once and sets its magic last; HandOver, Await and Close do nothing
 * without that magic. The sides are 0 and 1, so 1 - side_ is the partner. A closedBy of 0 or more
 * ends the exchange for both, and diedSide tells a death from an ordinary close. A partner's death
 * shows either through the robust mutex or through the partnerAlive callback, which Await consults
 * between sleeps.
 */
#include "platform/ipc/turn_gate.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace vh {
namespace {

constexpr std::uint32_t kGateMagic = 0x54475456;  // "VTGT"

// pthread_cond_timedwait takes an absolute time with the nanoseconds below one second: 10.9 s plus
// 0.2 s must become 11 s and 100000000 ns.
timespec MonotonicAfter(std::chrono::nanoseconds wait) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const auto total = std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec) + wait;
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(total);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((total - seconds).count())};
}

}  // namespace

bool TurnGate::Initialise(TurnGateState* state, TurnSide first, std::int32_t request) {
    pthread_mutexattr_t mutexAttributes;
    pthread_condattr_t condAttributes;
    if (pthread_mutexattr_init(&mutexAttributes) != 0) return false;
    // Robust means that when a process dies holding the mutex, the next one to lock it gets
    // EOWNERDEAD instead of waiting for ever.
    bool ok = pthread_mutexattr_setpshared(&mutexAttributes, PTHREAD_PROCESS_SHARED) == 0 &&
              pthread_mutexattr_setrobust(&mutexAttributes, PTHREAD_MUTEX_ROBUST) == 0 &&
              pthread_mutex_init(&state->mutex, &mutexAttributes) == 0;
    pthread_mutexattr_destroy(&mutexAttributes);
    if (!ok || pthread_condattr_init(&condAttributes) != 0) return false;
    // The clock must be the one MonotonicAfter reads; a condition variable measures against the
    // real-time clock by default.
    ok = pthread_condattr_setpshared(&condAttributes, PTHREAD_PROCESS_SHARED) == 0 &&
         pthread_condattr_setclock(&condAttributes, CLOCK_MONOTONIC) == 0 &&
         pthread_cond_init(&state->changed, &condAttributes) == 0;
    pthread_condattr_destroy(&condAttributes);
    if (!ok) return false;
    state->holder = static_cast<std::int32_t>(first);
    state->request = request;
    state->closedBy = -1;
    state->diedSide = -1;
    state->handOvers = 0;
    // The release store pairs with the acquire loads in the other methods: whoever sees the magic
    // also sees the finished mutex, condition and fields.
    __atomic_store_n(&state->magic, kGateMagic, __ATOMIC_RELEASE);
    return true;
}

TurnGate::TurnGate(TurnGateState* state, TurnSide side, PartnerAlive partnerAlive)
    : state_(state), side_(static_cast<std::int32_t>(side)), partnerAlive_(std::move(partnerAlive)) {}

// Called with the mutex held, as EOWNERDEAD grants it, and returns with it released, so callers
// must not unlock again. The mutex has to be marked consistent before the unlock, or it becomes
// unusable for good. An earlier closedBy is kept.
void TurnGate::RecoverFromDeadPartner() {
    state_->diedSide = 1 - side_;
    if (state_->closedBy < 0) state_->closedBy = 1 - side_;
    pthread_mutex_consistent(&state_->mutex);
    pthread_cond_broadcast(&state_->changed);
    pthread_mutex_unlock(&state_->mutex);
}

// The mutex is held only after true; after false there is nothing to unlock.
bool TurnGate::Lock() {
    const int result = pthread_mutex_lock(&state_->mutex);
    if (result == 0) return true;
    if (result == EOWNERDEAD) RecoverFromDeadPartner();
    return false;
}

bool TurnGate::HandOver(std::int32_t request) {
    if (!state_ || __atomic_load_n(&state_->magic, __ATOMIC_ACQUIRE) != kGateMagic || !Lock()) return false;
    const bool open = state_->closedBy < 0;
    if (open) {
        state_->holder = 1 - side_;
        state_->request = request;
        // Atomic although the mutex is held, because HandOvers reads the count without locking.
        __atomic_add_fetch(&state_->handOvers, 1, __ATOMIC_RELAXED);
        pthread_cond_broadcast(&state_->changed);
    }
    pthread_mutex_unlock(&state_->mutex);
    return open;
}

TurnWait TurnGate::Await(std::chrono::milliseconds timeout, std::int32_t* request) {
    if (!state_ || __atomic_load_n(&state_->magic, __ATOMIC_ACQUIRE) != kGateMagic) return TurnWait::Broken;
    // A time-out beyond the clock's range (milliseconds::max(): wait for ever) would wrap round.
    const auto start = std::chrono::steady_clock::now();
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::time_point::max() - start);
    const auto end = timeout >= room ? std::chrono::steady_clock::time_point::max() : start + timeout;
    if (!Lock()) return TurnWait::PeerDied;
    // The state is tested before the first sleep and after each wake-up, so a hand-over made
    // earlier is not missed and a spurious wake-up does no harm.
    for (;;) {
        // Tested before the holder: once the gate is closed, even a turn already handed to this
        // side is no longer granted.
        if (state_->closedBy >= 0) {
            const bool died = state_->diedSide == 1 - side_;
            pthread_mutex_unlock(&state_->mutex);
            return died ? TurnWait::PeerDied : TurnWait::Closed;
        }
        if (state_->holder == side_) {
            if (request) *request = state_->request;
            pthread_mutex_unlock(&state_->mutex);
            return TurnWait::Ours;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= end) {
            pthread_mutex_unlock(&state_->mutex);
            return TurnWait::TimedOut;
        }
        // Sleep until a hand-over, or until it is time to look at the partner's process.
        const auto slice = std::min<std::chrono::nanoseconds>(end - now, kPartnerCheckInterval);
        const timespec until = MonotonicAfter(slice);
        const int result = pthread_cond_timedwait(&state_->changed, &state_->mutex, &until);
        // The wait takes the mutex again before it returns, so it can discover a dead owner just
        // as Lock does.
        if (result == EOWNERDEAD) {
            RecoverFromDeadPartner();
            return TurnWait::PeerDied;
        }
        // The callback is asked only when a slice passed without a wake-up, and it runs with the
        // mutex held. Without a callback, only EOWNERDEAD reveals a death.
        if (result == ETIMEDOUT && partnerAlive_ && !partnerAlive_()) {
            // The exchange is over: no later hand-over may look as if the partner took it.
            state_->diedSide = 1 - side_;
            if (state_->closedBy < 0) state_->closedBy = 1 - side_;
            pthread_cond_broadcast(&state_->changed);
            pthread_mutex_unlock(&state_->mutex);
            return TurnWait::PeerDied;
        }
    }
}

void TurnGate::Close() {
    if (!state_ || __atomic_load_n(&state_->magic, __ATOMIC_ACQUIRE) != kGateMagic || !Lock()) return;
    // The first close counts; a later one changes nothing but still wakes any waiter.
    if (state_->closedBy < 0) state_->closedBy = side_;
    pthread_cond_broadcast(&state_->changed);
    pthread_mutex_unlock(&state_->mutex);
}

std::uint64_t TurnGate::HandOvers() const {
    return __atomic_load_n(&state_->handOvers, __ATOMIC_RELAXED);
}

}  // namespace vh
