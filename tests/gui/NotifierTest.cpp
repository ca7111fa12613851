/*
 * Checks what a notifier does when its listeners change its list while being called, and how an
 * event queue is drained. Lettered listeners write a log of who was called and in what order; one
 * runs a script on its first call, and the list read afterwards shows who stays registered.
 * Additions and removals made in a dispatch wait until the outermost Notify ends, while a clear
 * also cuts short the walk it is made in.
 */
#include "quellax/gui/EventReceiver.h"
#include "quellax/gui/Notifier.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

// Four listeners named by letter; each appends its letter to the log when called and
// runs its script (once) on the first notification it hears.
struct Scripted : INotifyListener {
    char letter = '?';
    std::string* log = nullptr;
    std::function<void()> script;
    bool OnNotify(const GUINotify&) override {
        *log += letter;
        // The member is emptied before the script runs because the script may call Notify and
        // reach this listener again, which would otherwise start it a second time. The local copy
        // keeps the function alive meanwhile.
        if (script) {
            auto run = script;
            script = nullptr;
            run();
        }
        return false;
    }
};

// Listeners live in map nodes, whose addresses stay put, so the notifier can hold plain pointers
// to them. Keep to the letters a to d: another letter would create a listener with no log to write
// to.
struct Rig {
    CNotifier notifier;
    std::map<char, Scripted> listeners;
    std::string log;
    Rig() {
        for (char letter : std::string("abcd")) {
            listeners[letter].letter = letter;
            listeners[letter].log = &log;
        }
    }
    INotifyListener* operator[](char letter) { return &listeners[letter]; }
    std::string Dispatch() {
        log.clear();
        notifier.Notify(GUINotify());
        return log;
    }
    std::string List() const {
        std::string letters;
        for (INotifyListener* listener : notifier.GetListeners()) letters += static_cast<Scripted*>(listener)->letter;
        return letters;
    }
};

struct ReentryCase {
    const char* name;
    const char* initial;
    char actor; // the listener whose first call runs the script
    std::function<void(Rig&)> script;
    const char* firstDispatch;
    const char* listAfter;
    const char* secondDispatch;
};

TEST(NotifierTest, ChangesDuringADispatchTakeEffectWhenTheOutermostOneEnds) {
    const ReentryCase cases[] = {
        {"self-remove", "abc", 'b', [](Rig& r) { r.notifier.RemoveListener(r['b']); }, "abc", "ac", "ac"},
        {"remove a later one", "abc", 'a', [](Rig& r) { r.notifier.RemoveListener(r['c']); }, "abc", "ab", "ab"},
        {"add during", "ab", 'a', [](Rig& r) { r.notifier.AddListener(r['c']); }, "ab", "abc", "abc"},
        {"add one already there", "ab", 'a', [](Rig& r) { r.notifier.AddListener(r['b']); }, "ab", "ab", "ab"},
        {"remove one not there", "ab", 'a', [](Rig& r) { r.notifier.RemoveListener(r['c']); }, "ab", "ab", "ab"},
        {"clear mid-walk", "abc", 'b', [](Rig& r) { r.notifier.ClearListeners(); }, "ab", "", ""},
        {"clear drops earlier additions", "ab", 'a',
         [](Rig& r) {
             r.notifier.AddListener(r['c']);
             r.notifier.ClearListeners();
         },
         "a", "", ""},
        {"add after clear survives", "ab", 'a',
         [](Rig& r) {
             r.notifier.ClearListeners();
             r.notifier.AddListener(r['b']);
         },
         "a", "b", "b"},
        {"remove then re-add in one walk", "abc", 'a',
         [](Rig& r) {
             r.notifier.RemoveListener(r['b']);
             r.notifier.AddListener(r['b']);
         },
         "abc", "abc", "abc"},
        {"add then remove in one walk", "ab", 'a',
         [](Rig& r) {
             r.notifier.AddListener(r['c']);
             r.notifier.RemoveListener(r['c']);
         },
         "ab", "ab", "ab"},
        {"nested dispatch reaches the full list", "abc", 'b',
         [](Rig& r) {
             // The outer walk has logged ab. Both changes are still waiting when the nested walk
             // starts, so it calls a, b and c and skips d; the outer walk then ends with its own
             // c, giving ababcc.
             r.notifier.RemoveListener(r['a']);
             r.notifier.AddListener(r['d']);
             r.notifier.Notify(GUINotify());
         },
         "abab" "cc", "bcd", "bcd"},
        {"clear in a nested dispatch", "abc", 'b',
         [](Rig& r) {
             // The outer walk is already past a, so this script runs when the nested walk reaches
             // it. The clear ends that inner walk before b, yet the outer one goes on to c, giving
             // abac.
             r.listeners['a'].script = [&r] { r.notifier.ClearListeners(); };
             r.notifier.Notify(GUINotify());
         },
         "aba" "c", "", ""},
    };
    for (const ReentryCase& row : cases) {
        SCOPED_TRACE(row.name);
        Rig rig;
        for (const char* letter = row.initial; *letter; ++letter) rig.notifier.AddListener(rig[*letter]);
        rig.listeners[row.actor].script = [&rig, &row] { row.script(rig); };
        EXPECT_EQ(row.firstDispatch, rig.Dispatch());
        EXPECT_EQ(row.listAfter, rig.List());
        EXPECT_EQ(row.secondDispatch, rig.Dispatch());
    }
}

TEST(NotifierTest, AListenerRemovedInOneDispatchAndAddedBackLaterStaysThroughLaterDeferredChanges) {
    Rig rig;
    rig.notifier.AddListener(rig['a']);
    rig.notifier.AddListener(rig['b']);
    rig.listeners['a'].script = [&rig] { rig.notifier.RemoveListener(rig['b']); };
    rig.Dispatch();
    // Outside a dispatch b is added at once. A leftover record of its earlier removal would drop
    // it again when the addition of c is applied below.
    rig.notifier.AddListener(rig['b']);
    rig.listeners['b'].script = [&rig] { rig.notifier.AddListener(rig['c']); };
    EXPECT_EQ("ab", rig.Dispatch());
    EXPECT_EQ("abc", rig.List());
    EXPECT_EQ("abc", rig.Dispatch());
}

TEST(NotifierTest, TheResultIsTrueWhenAnyListenerAnswersTrue) {
    struct Answer : INotifyListener {
        bool answer;
        explicit Answer(bool answer) : answer(answer) {}
        bool OnNotify(const GUINotify&) override { return answer; }
    } yes(true), no(false);
    CNotifier notifier;
    EXPECT_FALSE(notifier.Notify(GUINotify()));
    notifier.AddListener(&yes);
    notifier.AddListener(&no);
    // yes is called before no, so a later false must not overwrite an earlier true.
    EXPECT_TRUE(notifier.Notify(GUINotify()));
    notifier.RemoveListener(&yes);
    EXPECT_FALSE(notifier.Notify(GUINotify()));
}

TEST(EventReceiverTest, ProcessQueueStopsAfterTheFirstHandledEvent) {
    struct Receiver : IEventReceiver {
        std::vector<u32> seen;
        bool ReceiveEvent(const GUIEvent& event) override {
            seen.push_back(event.type);
            return event.type == 2;
        }
    } receiver;
    for (u32 type : {1u, 2u, 3u}) receiver.PostEvent(GUIEvent(type, 0));
    // Event 1 is not handled but still leaves the queue, event 2 is handled and ends the run, and
    // event 3 waits for the next call.
    receiver.ProcessQueue();
    EXPECT_EQ((std::vector<u32>{1, 2}), receiver.seen);
    EXPECT_EQ(1u, receiver.QueuedEvents());
    receiver.ProcessQueue();
    EXPECT_EQ((std::vector<u32>{1, 2, 3}), receiver.seen);
    EXPECT_EQ(0u, receiver.QueuedEvents());
}

TEST(GUIEventTest, TheConstructorZeroesEverythingButTypeAndExtra) {
    GUIEvent event(8, 0);
    EXPECT_EQ(8u, event.type);
    EXPECT_EQ(0u, event.buttons);
    EXPECT_EQ(0, event.x);
    EXPECT_EQ(0, event.y);
    EXPECT_EQ(0u, event.value);
    EXPECT_EQ(0u, event.code);
    EXPECT_EQ(0u, event.extra);
}

} // namespace
