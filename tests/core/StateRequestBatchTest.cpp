// The state requests of one frame, coalesced before the frame carries them out.
#include "StateTestSupport.h"
#include "quellax/core/StateRequestBatch.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The test's own names for the three requests; Event() maps them to the numeric ids the batch
// compares.
enum Kind { Change, Push, Pop };

struct Request {
    Kind kind;
    // Empty for a pop, which needs no class.
    const char* className;
};

struct CoalesceCase {
    const char* name;
    std::vector<std::string> stack; // bottom first, before the frame
    std::vector<Request> requests;  // in the order they were posted
    std::vector<std::string> after; // the stack after the frame
};

template <const char* Name>
IObject* Create() {
    return new JournalState(Name, g_journal);
}
// Named arrays rather than literals, because a string literal cannot be a template argument. Each
// array gives Create its own instance, which lets a creator without parameters know which name to
// use.
const char kGame[] = "GSGame", kSubMenu[] = "GSSubMenu", kGameOver[] = "GSGameOver", kMenu[] = "GSMenu",
           kShip[] = "GSShip", kLoad[] = "GSLoadGame";

class StateRequestBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creators take no arguments, so they find the journal through this global; it must be set
        // before any request creates a state.
        g_journal = &journal;
        RegisterClass(registry, kGame, Create<kGame>, true);
        RegisterClass(registry, kSubMenu, Create<kSubMenu>, true);
        RegisterClass(registry, kGameOver, Create<kGameOver>, true);
        RegisterClass(registry, kMenu, Create<kMenu>, true);
        RegisterClass(registry, kShip, Create<kShip>, true);
        // The values only need to differ from each other and from the unrelated 204 used below.
        ids.change = 201;
        ids.push = 202;
        ids.pop = 203;
    }
    void TearDown() override {
        while (host.GetTopState()) host.PopState();
        // Popping posts announcements to the global queue, which outlives the test, so they are
        // delivered here rather than in the next one.
        GetGlobalQueue()->Dispatch();
    }
    // The last argument may carry a ready-made state as an integer; 0 means that the class named
    // in the text is to be created.
    QueueEvent Event(Kind kind, const std::string& text, uptr a = 0) const {
        QueueEvent event;
        event.id = kind == Change ? ids.change : kind == Push ? ids.push : ids.pop;
        event.text = text;
        event.a = a;
        return event;
    }
    // Lists names bottom first, the order used in the case table.
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (CGameState* state : host.GetStates()) names.push_back(state->name);
        return names;
    }
    // Declared before the host and the batch, so it outlives both and can take the lines of states
    // they delete.
    std::vector<std::string> journal;
    CClassRegistry registry;
    StateRequestIds ids;
    CStateHost host;
    CStateRequestBatch batch;
};

// The rows fix these rules: a change discards earlier pushes and ends the frame's requests, so
// what follows is dropped. A pop also discards earlier pushes, and after it only a change is
// accepted. Of several pushes the first stays. For example, pop, change to GSMenu, change to
// GSShip and push GSSubMenu on GSGame, GSSubMenu keeps the first two: the pop leaves GSGame, and
// the change puts GSMenu in its place.
TEST_F(StateRequestBatchTest, OneFrameLeavesOneConsistentStack) {
    const CoalesceCase cases[] = {
        {"a single request is carried out", {kGame}, {{Push, kSubMenu}}, {kGame, kSubMenu}},
        {"a click and Escape push one pause menu", {kGame}, {{Push, kSubMenu}, {Push, kSubMenu}}, {kGame, kSubMenu}},
        {"game over from the world discards the click's pause menu", {kGame}, {{Push, kSubMenu}, {Change, kGameOver}},
         {kGameOver}},
        {"a push after the world's game over is dropped", {kGame}, {{Change, kGameOver}, {Push, kSubMenu}},
         {kGameOver}},
        {"the ship's game menu and its closing shutter: only the cockpit", {kShip}, {{Push, kSubMenu}, {Change, kGame}},
         {kGame}},
        {"the pause menu's quit is one request: pop, then the menu", {kGame, kSubMenu}, {{Pop, ""}, {Change, kMenu}},
         {kMenu}},
        {"the quit's change is its last request", {kGame, kSubMenu},
         {{Pop, ""}, {Change, kMenu}, {Change, kShip}, {Push, kSubMenu}}, {kMenu}},
        {"Resume and Escape pop the pause menu once", {kGame, kSubMenu}, {{Pop, ""}, {Pop, ""}}, {kGame}},
        {"a push after a pop is dropped", {kGame, kSubMenu}, {{Pop, ""}, {Push, kSubMenu}}, {kGame}},
        {"Back while the shutter closes: the first change wins", {kLoad}, {{Change, kMenu}, {Change, kShip}},
         {kMenu}},
        {"a pop discards the push its screen asked for", {kMenu, kGame}, {{Push, kSubMenu}, {Pop, ""}}, {kMenu}},
    };
    for (const CoalesceCase& row : cases) {
        SCOPED_TRACE(row.name);
        while (host.GetTopState()) host.PopState();
        for (const std::string& name : row.stack) host.PushState(new JournalState(name, nullptr));
        // True means that the event was a state request, not that it was kept; the dropped ones in
        // these rows return true as well.
        for (const Request& request : row.requests) EXPECT_TRUE(batch.Add(ids, Event(request.kind, request.className)));
        batch.CarryOut(host, registry, ids);
        EXPECT_EQ(row.after, Stack());
        // The batch serves every row, so a request left behind would act on the next row's stack.
        EXPECT_TRUE(batch.GetKept().empty());
    }
}

// The first frame ends with a change, which blocks further requests. If that block outlived
// CarryOut, the second change would be dropped and GSGameOver would remain.
TEST_F(StateRequestBatchTest, TheNextFrameStartsAfresh) {
    host.PushState(new JournalState(kGame, nullptr));
    batch.Add(ids, Event(Change, kGameOver));
    batch.CarryOut(host, registry, ids);
    batch.Add(ids, Event(Change, kMenu));
    batch.Add(ids, Event(Push, kSubMenu));
    batch.CarryOut(host, registry, ids);
    EXPECT_EQ((std::vector<std::string>{kMenu}), Stack());
}

// A false result leaves the event to the caller, and nothing is stored.
TEST_F(StateRequestBatchTest, OtherEventsAreNotTaken) {
    QueueEvent shutdown;
    shutdown.id = 204;
    EXPECT_FALSE(batch.Add(ids, shutdown));
    EXPECT_TRUE(batch.GetKept().empty());
}

// The batch owns a state from the moment its request is added. "Second" is deleted inside Add,
// since a push is already kept, and "First" at Clear.
TEST_F(StateRequestBatchTest, DroppedAndClearedRequestsDeleteTheStatesTheyCarry) {
    CaptureMonitor monitor;
    host.PushState(new JournalState(kGame, nullptr));
    batch.Add(ids, Event(Push, "", reinterpret_cast<uptr>(new JournalState("First", &journal))));
    batch.Add(ids, Event(Push, "", reinterpret_cast<uptr>(new JournalState("Second", &journal))));
    EXPECT_EQ((std::vector<std::string>{"Second delete"}), journal);
    const std::vector<std::string> lines = monitor.Texts();
    // Searches all lines, so the check does not depend on what else is logged or on the rest of
    // the wording.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("dropped the push request") != std::string::npos;
    }));
    batch.Clear();
    EXPECT_EQ((std::vector<std::string>{"Second delete", "First delete"}), journal);
    // With nothing left to carry out, the stack must stay as it was.
    batch.CarryOut(host, registry, ids);
    EXPECT_EQ((std::vector<std::string>{kGame}), Stack());
}

} // namespace
