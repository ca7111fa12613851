/*
 * Drives an event queue through registration, posting and dispatch, with recorders that write down
 * what they hear in one shared journal. Posting only stores an event; Dispatch hands the stored
 * batch to the first listener, then to the next, and empties the queue. Listeners may post, add or
 * remove while a dispatch runs, and the order of the journal entries shows when such a change
 * takes effect. The last tests read the log and the global queue instead.
 */
#include "quellax/core/EventQueue.h"
#include "support/CaptureMonitor.h"
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A listener that writes "<label>(<text>)" for every event and may act on one.
struct Recorder : IEventListener {
    Recorder(std::string label, std::vector<std::string>* journal) : label(label), journal(journal) {}
    void OnEvent(const QueueEvent& event) override {
        // The entry is written before the hook runs, so a listener that removes itself still
        // records the event it acted on.
        journal->push_back(label + "(" + event.text + ")");
        if (onEvent) onEvent(event);
    }
    std::string label;
    std::vector<std::string>* journal;
    std::function<void(const QueueEvent&)> onEvent;
};

class EventQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        ping = queue.RegisterEvent("Test.Ping");
        queue.RemoveListener(&queue); // only the recorders hear the events below
    }
    CEventQueue queue;
    u32 ping = 0;
    std::vector<std::string> journal;
};

TEST_F(EventQueueTest, IdsCountFromOneAndRegisteringAgainKeepsTheId) {
    CEventQueue fresh;
    EXPECT_EQ(1u, fresh.FindEvent("Queue.AddListener"));
    EXPECT_EQ(2u, fresh.FindEvent("Queue.RemoveListener"));
    u32 id = fresh.RegisterEvent("App.PopState");
    EXPECT_EQ(3u, id);
    EXPECT_EQ(id, fresh.RegisterEvent("App.PopState"));
    // The queue's own two names count as well.
    EXPECT_EQ(3u, fresh.GetRegisteredCount());
    fresh.UnregisterEvent(id);
    EXPECT_EQ(4u, fresh.RegisterEvent("App.PopState")) << "ids are never reused";
    // Names still registered at destruction are logged, so the test takes its own one out.
    fresh.UnregisterEvent(4);
}

TEST_F(EventQueueTest, DeliversListenerByListener) {
    Recorder first("L1", &journal), second("L2", &journal);
    queue.AddListener(&first);
    queue.AddListener(&second);
    queue.PostEvent("Test.Ping", "A");
    queue.PostEvent("Test.Ping", "B");
    queue.Dispatch();
    std::vector<std::string> expected = {"L1(A)", "L1(B)", "L2(A)", "L2(B)"};
    EXPECT_EQ(expected, journal);
    journal.clear();
    queue.Dispatch();
    EXPECT_TRUE(journal.empty()) << "the queue is emptied by a dispatch";
}

TEST_F(EventQueueTest, EventsPostedDuringADispatchWaitForTheNextOne) {
    Recorder first("L1", &journal), second("L2", &journal);
    first.onEvent = [&](const QueueEvent& event) {
        // The check on the text keeps the hook from posting again when "late" itself arrives.
        if (event.text == "A") queue.PostEvent("Test.Ping", "late");
    };
    queue.AddListener(&first);
    queue.AddListener(&second);
    queue.PostEvent("Test.Ping", "A");
    queue.Dispatch();
    EXPECT_EQ((std::vector<std::string>{"L1(A)", "L2(A)"}), journal);
    journal.clear();
    queue.Dispatch();
    EXPECT_EQ((std::vector<std::string>{"L1(late)", "L2(late)"}), journal);
}

TEST_F(EventQueueTest, RemovalsDuringADispatch) {
    Recorder remover("R", &journal), victim("V", &journal), self("S", &journal);
    // The hook runs for A and for B and so asks twice for the removal, yet victim.removed ends at
    // 1.
    remover.onEvent = [&](const QueueEvent&) { queue.RemoveListener(&victim); };
    self.onEvent = [&](const QueueEvent&) { queue.RemoveListener(&self); };
    queue.AddListener(&remover);
    queue.AddListener(&victim);
    queue.AddListener(&self);
    queue.PostEvent("Test.Ping", "A");
    queue.PostEvent("Test.Ping", "B");
    queue.Dispatch();
    // The victim is skipped; the listener that removed itself stops after its current event.
    EXPECT_EQ((std::vector<std::string>{"R(A)", "R(B)", "S(A)"}), journal);
    EXPECT_EQ(1, victim.removed);
    journal.clear();
    queue.PostEvent("Test.Ping", "C");
    queue.Dispatch();
    EXPECT_EQ((std::vector<std::string>{"R(C)"}), journal);
}

TEST_F(EventQueueTest, ListenersAddedDuringADispatchAreMergedByAddress) {
    // Elements of one array have rising addresses, which makes the expected merge position
    // certain; separate locals would give no such order.
    Recorder pool[3] = {{"P0", &journal}, {"P1", &journal}, {"P2", &journal}};
    Recorder& low = pool[0];
    Recorder& middle = pool[1];
    Recorder& high = pool[2];
    low.onEvent = [&](const QueueEvent&) { queue.AddListener(&middle); };
    queue.AddListener(&high);
    queue.AddListener(&low);
    queue.PostEvent("Test.Ping", "A");
    queue.Dispatch();
    EXPECT_EQ((std::vector<std::string>{"P2(A)", "P0(A)"}), journal) << "the new listener waits";
    journal.clear();
    // Without this the second dispatch would add the middle listener again.
    low.onEvent = nullptr;
    queue.PostEvent("Test.Ping", "B");
    queue.Dispatch();
    // The middle listener goes before the first one at a higher address: the high one.
    EXPECT_EQ((std::vector<std::string>{"P1(B)", "P2(B)", "P0(B)"}), journal);
}

TEST_F(EventQueueTest, AddingTwiceKeepsOneEntry) {
    Recorder once("L", &journal);
    queue.AddListener(&once);
    queue.AddListener(&once);
    queue.PostEvent("Test.Ping", "A");
    queue.Dispatch();
    EXPECT_EQ(1u, journal.size());
}

TEST_F(EventQueueTest, QueueEventsAddAndRemoveListenersAtTheEndOfTheDispatch) {
    // A separate queue is needed here: the fixture's has been removed as its own listener and
    // would not act on these events.
    CEventQueue own;
    Recorder added("N", &journal);
    own.RegisterEvent("Test.Ping");
    // The listener's address travels as the event's number, so the listener must still exist when
    // the dispatch reads it.
    own.PostEvent("Queue.AddListener", reinterpret_cast<uptr>(&added));
    own.Dispatch();
    own.PostEvent("Test.Ping", "A");
    own.Dispatch();
    EXPECT_EQ((std::vector<std::string>{"N(A)"}), journal);
    own.PostEvent("Queue.RemoveListener", reinterpret_cast<uptr>(&added));
    own.Dispatch();
    journal.clear();
    own.PostEvent("Test.Ping", "B");
    own.Dispatch();
    EXPECT_TRUE(journal.empty());
    own.UnregisterEvent(own.FindEvent("Test.Ping"));
}

TEST(EventQueueLog, UnknownNamesAreLoggedOnlyWithText) {
    CaptureMonitor monitor;
    {
        CEventQueue queue;
        // An empty text still counts as text and is logged; the two calls below, without text and
        // with a number, are not.
        queue.PostEvent("App.PopState", "");
        queue.PostEventNoText("App.PopState");
        queue.PostEvent("App.PopState", 0u);
    }
    // The 2 are the queue's own add and remove names.
    EXPECT_EQ((std::vector<std::string>{"Event App.PopState not found (2 Events registered)\n"}), monitor.Texts());
}

TEST(EventQueueLog, NamesLeftAtDestructionAreListedInNameOrder) {
    CaptureMonitor monitor;
    {
        CEventQueue queue;
        queue.RegisterEvent("Zeta");
        queue.RegisterEvent("Alpha");
    }
    // The queue's own two names are left out of the count, and Zeta, though registered first,
    // comes last.
    EXPECT_EQ((std::vector<std::string>{"CEventQueue 2 Events not unregistered!\n", "Event Alpha\n", "Event Zeta\n"}),
              monitor.Texts());
}

TEST(GlobalQueue, IsOneQueueThatListensToItself) {
    CEventQueue* queue = GetGlobalQueue();
    EXPECT_EQ(queue, GetGlobalQueue());
    EXPECT_NE(0u, queue->FindEvent("Queue.AddListener"));
}

} // namespace
