/*
 * Exercises two steps: splitting a request text such as "GSShip( NoShutter=1 )" into a class name
 * and parameters, and carrying out a change, push or pop event on a state host. The fixture
 * registers two creators and chooses the event ids, and Handle() feeds single events to
 * HandleStateRequest. Unlike the batch, which weighs a frame's requests against each other, each
 * event here takes effect at once.
 */
#include "StateTestSupport.h"
#include "quellax/core/StateRequest.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <map>

namespace {

typedef std::map<std::string, std::string> Parameters;

struct ParseCase {
    const char* text;
    const char* className;
    Parameters parameters;
};

// The class name is everything before the first '(' with its blanks kept, so "GSX (a=1)" names
// "GSX ". Parameters need a closing ')', are split at commas and then at the first '='. Blanks at
// the ends of a piece go, but those around '=' stay, giving "a " and " 1". Pieces without '=' are
// skipped, and a repeated key keeps its last value.
TEST(ParseStateRequest, FollowsTheRequestGrammar) {
    const ParseCase cases[] = {
        {"GSMenu", "GSMenu", {}},
        {"GSShip( NoShutter=1 )", "GSShip", {{"NoShutter", "1"}}},
        {"GSX( a = 1 )", "GSX", {{"a ", " 1"}}},
        {"GSX(a=1,,b=2,)", "GSX", {{"a", "1"}, {"b", "2"}}},
        {"GSX(a=1, junk ,b=)", "GSX", {{"a", "1"}, {"b", ""}}},
        {"GSX (a=1)", "GSX ", {{"a", "1"}}},
        {"GSX(a=1", "GSX", {}},
        {"GSX()", "GSX", {}},
        {"GSX)(a=1", "GSX)", {}},
        {"GSX(a=1,a=2)", "GSX", {{"a", "2"}}},
        {"GSX(k=v=w)", "GSX", {{"k", "v=w"}}},
        {"GSEnterName( Score=1200 )", "GSEnterName", {{"Score", "1200"}}},
    };
    for (const ParseCase& c : cases) {
        StateRequest request = ParseStateRequest(c.text);
        EXPECT_EQ(c.className, request.className) << c.text;
        EXPECT_EQ(c.parameters, request.parameters) << c.text;
    }
}

// Creators have no parameters, so the journal reaches them through g_journal, which SetUp must
// point at the current test's list first.
IObject* CreateShip() { return new JournalState("GSShip", g_journal); }
IObject* CreateMenu() { return new JournalState("GSMenu", g_journal); }

class StateRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_journal = &journal;
        RegisterClass(registry, "GSShip", CreateShip, true);
        RegisterClass(registry, "GSMenu", CreateMenu, true);
        ids.change = 101;
        ids.push = 102;
        ids.pop = 103;
    }
    void TearDown() override {
        while (host.GetTopState()) host.PopState();
        // Delivers the announcements of this test's states now, so none wait in the global queue
        // for a later test.
        GetGlobalQueue()->Dispatch();
    }
    // The last argument stands for a state object passed as an integer, with 0 for none.
    bool Handle(u32 id, const std::string& text, uptr a = 0) {
        QueueEvent event;
        event.id = id;
        event.text = text;
        event.a = a;
        return HandleStateRequest(host, registry, ids, event);
    }
    std::vector<std::string> journal;
    CClassRegistry registry;
    StateRequestIds ids;
    CStateHost host;
};

TEST_F(StateRequestTest, ChangeCreatesTheStateWithItsParameters) {
    EXPECT_TRUE(Handle(ids.change, "GSShip( NoShutter=1 )"));
    ASSERT_NE(nullptr, host.GetTopState());
    EXPECT_EQ("GSShip", host.GetTopState()->name);
    EXPECT_EQ("1", host.GetTopState()->GetParameter("NoShutter"));
}

// Both changes are carried out in full: GSMenu is entered, left and deleted before GSShip enters.
TEST_F(StateRequestTest, TwoChangesInOneFrameRunInOrder) {
    Handle(ids.change, "GSMenu");
    Handle(ids.change, "GSShip");
    EXPECT_EQ((std::vector<std::string>{"GSMenu enter", "GSMenu exit", "GSMenu delete", "GSShip enter"}), journal);
    EXPECT_EQ(1u, host.GetStates().size());
}

// GSShip is registered, yet both requests fail. The change parses the name "GSShip " with its
// trailing blank, and the push looks up its whole text, parameters included. Each warning quotes
// the text as posted, and the stack keeps GSMenu.
TEST_F(StateRequestTest, UnregisteredClassesAreWarnedAboutAndChangeNothing) {
    CaptureMonitor monitor;
    Handle(ids.change, "GSMenu");
    Handle(ids.change, "GSShip (Extro=1)");
    Handle(ids.push, "GSShip( NoShutter=1 )");
    EXPECT_EQ("GSMenu", host.GetTopState()->name);
    EXPECT_EQ(1u, host.GetStates().size());
    EXPECT_EQ((std::vector<std::string>{"[Warning]VFrameApp: Trying to change to unregistered state GSShip (Extro=1)\n",
                                        "[Warning]VFrameApp: Trying to push unregistered state GSShip( NoShutter=1 )\n"}),
              monitor.Texts());
}

// An empty change removes just the top state, here GSShip, and puts nothing in its place.
TEST_F(StateRequestTest, EmptyChangeOnlyPopsAndEmptyPushDoesNothing) {
    Handle(ids.push, "GSMenu");
    Handle(ids.push, "GSShip");
    Handle(ids.push, "");
    EXPECT_EQ(2u, host.GetStates().size());
    Handle(ids.change, "");
    EXPECT_EQ(1u, host.GetStates().size());
    EXPECT_EQ("GSMenu", host.GetTopState()->name);
    Handle(ids.pop, "");
    EXPECT_TRUE(host.GetStates().empty());
}

// A carried object takes precedence over the text, which names no registered class here. The host
// then owns it, and TearDown's pop deletes it.
TEST_F(StateRequestTest, ChangeCanCarryAStateObject) {
    JournalState* state = new JournalState("GSGiven", &journal);
    Handle(ids.change, "ignored", reinterpret_cast<uptr>(state));
    EXPECT_EQ(state, host.GetTopState());
}

TEST_F(StateRequestTest, OtherEventsAreNotStateRequests) { EXPECT_FALSE(Handle(999, "GSMenu")); }

} // namespace
