/*
 * Checks two decisions of a solver that may be coupled to a master: whose orders it obeys and
 * which data file handover it accepts. Both depend on session ids, where 0 stands for no session.
 * An accepted handover sets the solver's path and master together, and that master then bears on
 * the handovers that follow.
 */
#include "solvecore/coupling_orders.h"

#include <gtest/gtest.h>

using namespace vh::solvecore;

namespace {

constexpr vh::SessionId kMaster = (vh::SessionId{300} << 32) | 7;
constexpr vh::SessionId kOther = (vh::SessionId{301} << 32) | 9;

TEST(CouplingOrders, OnlyTheMasterOrdersACoupledRun) {
    struct Case {
        const char* name;
        vh::SessionId sender, master;
        bool obeyed;
    } cases[] = {
        {"the master", kMaster, kMaster, true},
        {"another program while a master exists", kOther, kMaster, false},
        {"any program of the user without a master", kOther, 0, true},
        {"no sender", 0, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayObeyOrder(c.sender, c.master), c.obeyed) << c.name;
}

TEST(CouplingOrders, DataFileHandoverNamesItsSenderAsMaster) {
    auto handover = [](vh::SessionId sender, std::int64_t named, std::string data) {
        vh::IpcMessage m;
        m.sender = sender;
        m.wParam = named;
        m.data = std::move(data);
        return m;
    };
    // The solver's command-line path and its master.
    struct State {
        std::string commandLinePath;
        vh::SessionId masterSession = 0;
    };
    auto accept = [](const vh::IpcMessage& m, State& s) {
        return AcceptDataFileHandover(m, s.commandLinePath, s.masterSession);
    };
    State state;
    // The explicit length of 15 keeps the null and the four characters behind it; the path taken
    // ends at the null, after 10 characters.
    ASSERT_TRUE(accept(handover(kMaster, kMaster, std::string("/d/dam.wnd\0junk", 15)), state));
    EXPECT_EQ(state.commandLinePath, "/d/dam.wnd");
    EXPECT_EQ(state.masterSession, kMaster);

    // Once coupled, nobody else re-points the solver, and nobody names a master other than itself.
    EXPECT_FALSE(accept(handover(kOther, kOther, "/d/other.wnd"), state));
    // Has no master yet, so the refusals come from the handover itself: first a sender naming
    // another program, then an empty path.
    State fresh;
    EXPECT_FALSE(accept(handover(kOther, kMaster, "/d/other.wnd"), fresh));
    EXPECT_FALSE(accept(handover(kMaster, kMaster, ""), fresh));
    EXPECT_EQ(fresh.masterSession, 0u);
    EXPECT_EQ(state.commandLinePath, "/d/dam.wnd");

    // A path of 400 characters is accepted, but cut to 259.
    ASSERT_TRUE(accept(handover(kMaster, kMaster, std::string(400, 'p')), fresh));
    EXPECT_EQ(fresh.commandLinePath.size(), 259u);
}

}  // namespace
