/*
 * Exercises CStateHost, a stack of game states, by comparing the journal its states write as they
 * are entered, paused, resumed, left and deleted. A state that is pushed belongs to the host,
 * which deletes it when it is popped. The host also posts announcements to the global queue, and
 * these reach listeners only when the queue is dispatched.
 */
#include "StateTestSupport.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/StateHost.h"
#include <gtest/gtest.h>

namespace {

// Listens to the global queue for the host's two announcements.
struct Announcements : IEventListener {
    // Registration lasts exactly as long as the object, so the queue is not left pointing at a
    // dead listener.
    Announcements() { GetGlobalQueue()->AddListener(this); }
    ~Announcements() override { GetGlobalQueue()->RemoveListener(this); }
    void OnEvent(const QueueEvent& event) override {
        if (event.id == GetGlobalQueue()->FindEvent("App.StateInitialized")) heard.push_back("initialized " + event.text);
        if (event.id == GetGlobalQueue()->FindEvent("App.StateExited")) heard.push_back("exited " + event.text);
    }
    std::vector<std::string> heard;
};

class StateHostTest : public ::testing::Test {
protected:
    // Ownership passes to the host with the push; a state that is attached and then removed must
    // be deleted by the test.
    JournalState* Make(const char* name) { return new JournalState(name, &journal); }
    std::vector<std::string> journal;
    Announcements announcements;
    // Declared last and so destroyed first: states still on the stack can write to the journal
    // while they are popped.
    CStateHost host;
};

// The old top is paused before the new state enters, and it resumes only after the popped state
// has been both left and deleted.
TEST_F(StateHostTest, PushPausesTheOldTopAndPopResumesIt) {
    host.PushState(Make("GSGame"));
    host.PushState(Make("GSPause"));
    host.PopState();
    std::vector<std::string> expected = {"GSGame enter", "GSGame pause", "GSPause enter",
                                         "GSPause exit", "GSPause delete", "GSGame resume"};
    EXPECT_EQ(expected, journal);
    ASSERT_NE(nullptr, host.GetTopState());
    EXPECT_EQ("GSGame", host.GetTopState()->name);
    EXPECT_EQ(&host, host.GetTopState()->host);

    // Nothing has been heard up to here; the three queued announcements arrive now, in the order
    // they were posted.
    GetGlobalQueue()->Dispatch();
    EXPECT_EQ((std::vector<std::string>{"initialized GSGame", "initialized GSPause", "exited GSPause"}),
              announcements.heard);
}

// ChangeState(nullptr) pops without a replacement. Popping an empty stack and pushing null do
// nothing.
TEST_F(StateHostTest, ChangeOnAnEmptyStackOnlyPushesAndNullOnlyPops) {
    host.ChangeState(Make("GSMenu"));
    host.ChangeState(nullptr);
    EXPECT_EQ((std::vector<std::string>{"GSMenu enter", "GSMenu exit", "GSMenu delete"}), journal);
    EXPECT_EQ(nullptr, host.GetTopState());
    host.PopState();
    host.PushState(nullptr);
    EXPECT_TRUE(host.GetStates().empty());
}

// No enter or exit runs, and RemoveState clears the host pointer and hands the state back
// undeleted.
TEST_F(StateHostTest, AttachAndRemoveTouchNothingButTheStack) {
    JournalState* state = Make("GSShip");
    host.AttachState(state);
    EXPECT_EQ(state, host.GetTopState());
    host.RemoveState(state);
    EXPECT_EQ(nullptr, state->host);
    EXPECT_TRUE(host.GetStates().empty());
    EXPECT_TRUE(journal.empty());
    delete state;
}

// The answer is true even with no state to ask. Only the top state hears the code, and the journal
// shows 0x3000 in decimal, 12288.
TEST_F(StateHostTest, NotificationsGoToTheTopStateAndAreAlwaysAnswered) {
    GUINotify click;
    click.code = 0x3000;
    EXPECT_TRUE(host.OnNotify(click));
    host.PushState(Make("GSLow"));
    host.PushState(Make("GSTop"));
    journal.clear();
    EXPECT_TRUE(host.OnNotify(click));
    EXPECT_EQ((std::vector<std::string>{"GSTop notify 12288"}), journal);
}

// The inner scope ends the host's life before the journal is read. A is resumed when B goes,
// although it is itself popped next.
TEST(StateHostLifetime, DestructorPopsEveryStateTopFirst) {
    std::vector<std::string> journal;
    {
        CStateHost host;
        host.PushState(new JournalState("A", &journal));
        host.PushState(new JournalState("B", &journal));
        journal.clear();
    }
    EXPECT_EQ((std::vector<std::string>{"B exit", "B delete", "A resume", "A exit", "A delete"}), journal);
    // Empties the queue of this host's announcements, so they do not reach a listener in a later
    // test.
    GetGlobalQueue()->Dispatch();
}

TEST(GameStateParameters, MissingKeyIsEmpty) {
    JournalState state("GSShip", nullptr);
    state.parameters["Extro"] = "1";
    EXPECT_EQ("1", state.GetParameter("Extro"));
    EXPECT_EQ("", state.GetParameter("NoShutter"));
}

} // namespace
