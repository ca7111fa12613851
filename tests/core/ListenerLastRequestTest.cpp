// During a dispatch the last add or remove request for a listener decides whether it stays,
// in both of the framework's listener lists.
#include "quellax/core/AppEvents.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/ListenerList.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// One row drives the tests of both lists. The state afterwards follows the last character of the
// requests, whatever the state before.
struct Case {
    const char* name;
    bool listedBefore;
    const char* requests; // made by another listener during one dispatch: '+' add, '-' remove
    bool listedAfter;
};

const Case kCases[] = {
    {"RemoveThenAdd", true, "-+", true},
    {"AddThenRemove", false, "+-", false},
    {"RemoveAddRemove", true, "-+-", false},
    {"AddRemoveAdd", false, "+-+", true},
    {"AddTwice", false, "++", true},
    {"RemoveTwice", true, "--", false},
    {"AddWhileListed", true, "+", true},
    {"RemoveWhileUnlisted", false, "-", false},
    {"RemoveThenAddTwice", true, "-++", true},
};

// GoogleTest builds test names from this, so the names in the table must be unique and free of
// spaces and punctuation.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// Both callables share one type because the conditional expression needs a common one. Two lambdas
// would each have their own, hence the std::function variables in the callers.
template <typename Function>
void Apply(const char* requests, Function add, Function remove) {
    for (const char* request = requests; *request; ++request) (*request == '+' ? add : remove)();
}

// --- CListenerList ---------------------------------------------------------------------

struct AppListener : IAppListener {
    bool OnEvent(const AppEvent& event) override {
        // Counts before the hook runs, so each event delivered is counted whether or not a hook is
        // set.
        ++heard;
        if (onEvent) onEvent(event);
        return false;
    }
    std::function<void(const AppEvent&)> onEvent;
    int heard = 0;
};

class ListenerListLastRequest : public ::testing::TestWithParam<Case> {};

// Three dispatches, told apart by event type: the first makes the requests, the second changes the
// list in another way, and the third only counts who is still listening.
TEST_P(ListenerListLastRequest, DecidesMembershipAndLaterDispatchesKeepIt) {
    const Case& test = GetParam();
    CListenerList<IAppListener, AppEvent> list;
    AppListener driver, subject, bystander;
    list.AddListener(&driver);
    if (test.listedBefore) list.AddListener(&subject);
    std::function<void()> add = [&] { list.AddListener(&subject); };
    std::function<void()> remove = [&] { list.RemoveListener(&subject); };
    driver.onEvent = [&](const AppEvent& event) {
        if (event.type == 1) Apply(test.requests, add, remove);
        // A later dispatch that changes the list must not replay old requests.
        if (event.type == 2) list.AddListener(&bystander);
    };
    list.Dispatch(AppEvent(1));
    // Checked outside the dispatch, when the requests made during it must have settled.
    EXPECT_EQ(test.listedAfter, list.Contains(&subject));
    list.Dispatch(AppEvent(2));
    // Drops what was heard in the first two dispatches, so the count below covers the third alone.
    // A listener entered twice by "++" would show as 2.
    subject.heard = 0;
    list.Dispatch(AppEvent(3));
    EXPECT_EQ(test.listedAfter ? 1 : 0, subject.heard) << "exactly one entry when listed";
    EXPECT_TRUE(list.Contains(&bystander));
}

INSTANTIATE_TEST_SUITE_P(Requests, ListenerListLastRequest, ::testing::ValuesIn(kCases), CaseName);

// --- CEventQueue -------------------------------------------------------------------------

struct QueueListener : IEventListener {
    void OnEvent(const QueueEvent& event) override {
        ++heard;
        if (onEvent) onEvent(event);
    }
    std::function<void(const QueueEvent&)> onEvent;
    int heard = 0;
};

class EventQueueLastRequest : public ::testing::TestWithParam<Case> {};

// The same three rounds as for the other list, told apart by the event's text, since all of them
// post one event name.
TEST_P(EventQueueLastRequest, DecidesMembershipAndLaterDispatchesKeepIt) {
    const Case& test = GetParam();
    CEventQueue queue;
    queue.RegisterEvent("Test.Ping");
    queue.RemoveListener(&queue);
    QueueListener driver, subject, bystander;
    queue.AddListener(&driver);
    if (test.listedBefore) queue.AddListener(&subject);
    // Changes the queue's list from inside the driver's OnEvent, that is, while Dispatch is still
    // running.
    std::function<void()> add = [&] { queue.AddListener(&subject); };
    std::function<void()> remove = [&] { queue.RemoveListener(&subject); };
    driver.onEvent = [&](const QueueEvent& event) {
        if (event.text == "requests") Apply(test.requests, add, remove);
        if (event.text == "bystander") queue.AddListener(&bystander);
    };
    queue.PostEvent("Test.Ping", "requests");
    queue.Dispatch();
    // Expects 1 just for a listener that was listed and ends up removed, as with "-+-" or "--".
    // With "-+" the later add withdraws the removal, and with "+-" the subject was not listed to
    // begin with, so both expect 0.
    EXPECT_EQ(test.listedBefore && !test.listedAfter ? 1 : 0, subject.removed) << "set by a removal still pending";
    queue.PostEvent("Test.Ping", "bystander");
    queue.Dispatch();
    subject.heard = 0;
    // The bystander joined during the previous dispatch. The reset makes its count independent of
    // whether it already heard that event.
    bystander.heard = 0;
    queue.PostEvent("Test.Ping", "count");
    queue.Dispatch();
    EXPECT_EQ(test.listedAfter ? 1 : 0, subject.heard) << "exactly one entry when listed";
    // Shows that the add made in the second round took hold as well, next to the subject's settled
    // state.
    EXPECT_EQ(1, bystander.heard);
    queue.UnregisterEvent(queue.FindEvent("Test.Ping"));
}

INSTANTIATE_TEST_SUITE_P(Requests, EventQueueLastRequest, ::testing::ValuesIn(kCases), CaseName);

} // namespace
