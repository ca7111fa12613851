/*
 * Pins what a listener list does when listeners change it from inside their own handlers, and how
 * a listener drains its inbox. Listener writes "label:type" into a journal shared by the test,
 * runs an optional hook that may call back into the list, and then returns its answer. Comparing
 * the journal with an expected sequence shows who was called, in what order, and where a nested
 * dispatch came in between. The fixture gives each list test a fresh list and journal; the last
 * two tests work without a list.
 */
#include "quellax/core/AppEvents.h"
#include "quellax/core/ListenerList.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Listener : IAppListener {
    Listener(std::string label, std::vector<std::string>* journal) : label(label), journal(journal) {}
    // The entry is written before the hook runs, so a nested dispatch shows up after it, as
    // "outer:6" then "outer:1". The answer is read after the hook, which lets a hook decide the
    // answer for the event in hand.
    bool OnEvent(const AppEvent& event) override {
        journal->push_back(label + ":" + std::to_string(event.type));
        if (onEvent) onEvent(event);
        return answer;
    }
    std::string label;
    std::vector<std::string>* journal;
    std::function<void(const AppEvent&)> onEvent;
    bool answer = false;
};

typedef CListenerList<IAppListener, AppEvent> AppListeners;

class ListenerListTest : public ::testing::Test {
protected:
    AppListeners list;
    std::vector<std::string> journal;
};

TEST_F(ListenerListTest, ResultIsTheOrOfAllAnswersAndEveryoneIsCalled) {
    Listener yes("yes", &journal), no("no", &journal);
    yes.answer = true;
    list.AddListener(&yes);
    list.AddListener(&no);
    // Adding the same listener again has no effect: "yes:7" appears once, at the place of the
    // first add.
    list.AddListener(&yes);
    EXPECT_TRUE(list.Dispatch(AppEvent(kAppShuttingDown)));
    EXPECT_EQ((std::vector<std::string>{"yes:7", "no:7"}), journal);
    yes.answer = false;
    EXPECT_FALSE(list.Dispatch(AppEvent(kAppShuttingDown)));
}

TEST_F(ListenerListTest, AdditionsWaitForTheNextEventAndRemovalsTakeEffectAfterTheWalk) {
    Listener first("first", &journal), later("later", &journal), added("added", &journal);
    first.onEvent = [&](const AppEvent&) {
        list.AddListener(&added);
        list.RemoveListener(&later);
    };
    list.AddListener(&first);
    list.AddListener(&later);
    list.Dispatch(AppEvent(1));
    EXPECT_EQ((std::vector<std::string>{"first:1", "later:1"}), journal);
    // With the hook gone the second dispatch changes nothing, so the two calls counted below are
    // those of first and added.
    first.onEvent = nullptr;
    journal.clear();
    list.Dispatch(AppEvent(2));
    EXPECT_EQ(2u, journal.size());
    EXPECT_TRUE(list.Contains(&added));
    EXPECT_FALSE(list.Contains(&later));
}

TEST_F(ListenerListTest, ARemovedListenerAddedAgainIsNotDroppedByALaterDispatch) {
    Listener remover("remover", &journal), victim("victim", &journal), other("other", &journal);
    remover.onEvent = [&](const AppEvent& event) {
        if (event.type == 1) list.RemoveListener(&victim);
        // Gives the later dispatch a change of its own to apply; a removal left over from event 1
        // would show up then.
        if (event.type == 3) list.AddListener(&other);
    };
    list.AddListener(&remover);
    list.AddListener(&victim);
    list.Dispatch(AppEvent(1));
    ASSERT_FALSE(list.Contains(&victim));
    list.AddListener(&victim);
    // A later dispatch that changes the list must not apply the old removal again.
    list.Dispatch(AppEvent(3));
    EXPECT_TRUE(list.Contains(&victim));
    EXPECT_TRUE(list.Contains(&other));
}

TEST_F(ListenerListTest, NestedDispatchLeavesChangesToTheOuterWalk) {
    Listener outer("outer", &journal), victim("victim", &journal), tail("tail", &journal);
    outer.onEvent = [&](const AppEvent& event) {
        // The inner event reaches this handler too, and without the guard it would dispatch again
        // without end.
        if (event.type != kAppConsoleCommand) return;
        list.RemoveListener(&victim);
        // A console line that switches the renderer dispatches inside this dispatch.
        list.Dispatch(AppEvent(kAppRendererSwitched));
    };
    list.AddListener(&outer);
    list.AddListener(&victim);
    list.AddListener(&tail);
    list.Dispatch(AppEvent(kAppConsoleCommand));
    // victim is removed before the inner dispatch and still gets both 1 and 6: the end of the
    // inner walk applies no changes, the end of the outer one does.
    std::vector<std::string> expected = {"outer:6", "outer:1", "victim:1", "tail:1", "victim:6", "tail:6"};
    EXPECT_EQ(expected, journal);
    EXPECT_FALSE(list.Contains(&victim));
    EXPECT_TRUE(list.Contains(&tail));
}

TEST_F(ListenerListTest, StopEndsTheWalk) {
    Listener stopper("stopper", &journal), after("after", &journal);
    stopper.onEvent = [&](const AppEvent&) { list.StopDispatch(); };
    list.AddListener(&stopper);
    list.AddListener(&after);
    list.Dispatch(AppEvent(1));
    // A stop ends the walk it was called in and does not carry over, so stopper is called again
    // for event 2.
    list.Dispatch(AppEvent(2));
    EXPECT_EQ((std::vector<std::string>{"stopper:1", "stopper:2"}), journal);
}

TEST(AppListenerInbox, DrainStopsAtTheFirstTrueAnswer) {
    std::vector<std::string> journal;
    Listener listener("L", &journal);
    listener.onEvent = [&](const AppEvent& event) { listener.answer = event.type == 2; };
    listener.inbox = {AppEvent(1), AppEvent(2), AppEvent(3)};
    listener.DrainInbox();
    EXPECT_EQ((std::vector<std::string>{"L:1", "L:2"}), journal);
    // Event 2 leaves the inbox although its true answer ends the drain, so event 3 is the one
    // left.
    ASSERT_EQ(1u, listener.inbox.size());
    EXPECT_EQ(3u, listener.inbox.front().type);
}

TEST(AppEventRecord, ConstructorsFillTextOrNot) {
    AppEvent console(kAppConsoleCommand, std::string("quit"));
    EXPECT_EQ("quit", console.text);
    AppEvent resized(kAppWindowResized);
    EXPECT_TRUE(resized.text.empty());
    EXPECT_EQ(0u, resized.p1);
}

} // namespace
