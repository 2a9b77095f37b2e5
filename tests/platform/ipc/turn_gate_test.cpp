/*
 * Drives a TurnGate from its two sides, which pass a single turn back and forth together with a
 * 32-bit value. The fixture lays the gate's state out in a shared block, with the turn at the
 * master; tests wrap that state in one gate object per side. They check each way a wait can end:
 * with the turn, by time-out, by a close, by the partner's death, or on a state that was never
 * laid out.
 */
#include "platform/ipc/turn_gate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "platform/ipc/shared_block.h"

namespace {

using namespace std::chrono_literals;
using vh::TurnGate;
using vh::TurnSide;
using vh::TurnWait;

// Both sides in one process, on a real shared block: the in-process half of the gate, which the
// ThreadSanitizer build runs too.
class TurnGates : public testing::Test {
  protected:
    void SetUp() override {
        block_ =
            vh::SharedBlock::Create(vh::MakeSessionId(), "gate",
                                    {{"turn", sizeof(vh::TurnGateState)}, {"data", sizeof(std::int64_t)}});
        ASSERT_TRUE(block_);
        state_ = static_cast<vh::TurnGateState*>(block_->Region("turn"));
        data_ = static_cast<std::int64_t*>(block_->Region("data"));
        ASSERT_TRUE(TurnGate::Initialise(state_, TurnSide::Master, 7));
    }

    // Owns the memory that state_ and data_ point into, so both are valid only while it lives.
    std::unique_ptr<vh::SharedBlock> block_;
    vh::TurnGateState* state_ = nullptr;
    // A plain integer, not an atomic: only the side that holds the turn may touch it, and the
    // gate's hand-over must order the accesses.
    std::int64_t* data_ = nullptr;
    std::atomic<bool> peerAlive_{true};
};

TEST_F(TurnGates, TwoSidesTakeTenThousandTurnsWithDataBothWays) {
    constexpr int kTurns = 10000;
    std::thread peer([&] {
        TurnGate gate(state_, TurnSide::Peer, [] { return true; });
        for (int i = 0; i < kTurns; ++i) {
            std::int32_t request = 0;
            // A failed ASSERT here leaves only the thread's lambda; the master then gets no more
            // turns from it.
            ASSERT_EQ(gate.Await(30s, &request), TurnWait::Ours);
            ASSERT_EQ(request, 100 + i);
            *data_ = *data_ * 2 + 1;
            gate.HandOver(200 + i);
        }
    });
    TurnGate master(state_, TurnSide::Master, [] { return true; });
    std::int32_t request = 0;
    ASSERT_EQ(master.Await(1s, &request), TurnWait::Ours) << "the gate starts with the master's turn";
    EXPECT_EQ(request, 7);
    // For i = 3 the master stores 3 and hands over 103; the peer makes it 3 * 2 + 1 = 7 and
    // answers 203.
    for (int i = 0; i < kTurns; ++i) {
        *data_ = i;
        ASSERT_TRUE(master.HandOver(100 + i));
        ASSERT_EQ(master.Await(30s, &request), TurnWait::Ours);
        ASSERT_EQ(request, 200 + i);
        ASSERT_EQ(*data_, 2 * i + 1);
    }
    peer.join();
    // The count lives with the shared state and covers both sides: 10000 turns each way make
    // 20000.
    EXPECT_EQ(master.HandOvers(), 2u * kTurns);
}

TEST_F(TurnGates, AWaitEndsByTimeOutByThePartnersCloseOrItsDeath) {
    TurnGate master(state_, TurnSide::Master, [this] { return peerAlive_.load(); });
    TurnGate peer(state_, TurnSide::Peer, [] { return true; });
    ASSERT_TRUE(master.HandOver(1));
    EXPECT_EQ(master.Await(20ms), TurnWait::TimedOut) << "the partner lives but keeps the turn";

    std::thread closer([&] { peer.Close(); });
    EXPECT_EQ(master.Await(30s), TurnWait::Closed);
    closer.join();
    EXPECT_FALSE(master.HandOver(2)) << "a closed gate takes no more turns";
    // The turn handed over above was never taken, yet the close wins over it, and on the side that
    // closed as well.
    EXPECT_EQ(peer.Await(1s), TurnWait::Closed);
}

TEST_F(TurnGates, APartnerFoundDeadWhileWaitingEndsTheExchange) {
    TurnGate master(state_, TurnSide::Master, [this] { return peerAlive_.load(); });
    ASSERT_TRUE(master.HandOver(1));
    // The gate learns of the death only through the callback given to its constructor; no peer
    // object exists in this test.
    peerAlive_ = false;
    EXPECT_EQ(master.Await(30s), TurnWait::PeerDied) << "noticed while waiting, long before the time-out";
    peerAlive_ = true;  // a process that took the dead one's number is not the partner
    EXPECT_FALSE(master.HandOver(2)) << "no turn goes to a partner known dead";
    EXPECT_EQ(master.Await(20ms), TurnWait::PeerDied);
}

TEST_F(TurnGates, AWaitWithoutEndWaitsForTheTurn) {
    TurnGate master(state_, TurnSide::Master, [] { return true; });
    TurnGate peer(state_, TurnSide::Peer, [] { return true; });
    ASSERT_TRUE(master.HandOver(1));
    std::thread late([&] {
        // The delay makes it likely that the master is already waiting when the turn comes.
        std::this_thread::sleep_for(200ms);
        peer.HandOver(2);
    });
    std::int32_t request = 0;
    // This value means no limit. Added to the current time it would overflow a nanosecond clock,
    // so it cannot be treated as an ordinary deadline.
    EXPECT_EQ(master.Await(std::chrono::milliseconds::max(), &request), TurnWait::Ours);
    EXPECT_EQ(request, 2);
    late.join();
}

TEST_F(TurnGates, AGateThatWasNeverLaidOutIsBroken) {
    // All zero and never passed to Initialise; the wait must report Broken rather than TimedOut.
    vh::TurnGateState blank{};
    TurnGate gate(&blank, TurnSide::Peer, [] { return true; });
    EXPECT_EQ(gate.Await(10ms), TurnWait::Broken);
    EXPECT_FALSE(gate.HandOver(1));
}

}  // namespace
