/*
 * Checks how CSubclassManager sends a window message through a chain of named handlers. Call
 * starts the newest handler, and an older one runs only when the handler before it calls CallNext
 * on the same manager. RunLink turns its integer context back into a Link, notes the name in a
 * shared trace, then passes on or answers. The manager is given only addresses, so the links and
 * the trace must live as long as messages are sent.
 */
#include "quellax/core/SubclassManager.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Each handler's context is a Link: it records its name and, when asked, passes on.
struct Link {
    const char* name;
    bool passOn;
    // The procedure receives nothing but its context, so the way back to the manager has to be
    // stored here.
    CSubclassManager* manager;
    std::vector<std::string>* trace;
    // Used only when passOn is false; otherwise the next handler's answer is returned.
    LRESULT answer;
};

LRESULT RunLink(uptr context, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Link* link = reinterpret_cast<Link*>(context);
    // Recorded before passing on, so the trace shows the order of calls and not the order of
    // returns.
    link->trace->push_back(link->name);
    // CallNext is not told who is calling; the manager itself has to know which handler is
    // running.
    if (link->passOn) return link->manager->CallNext(window, message, wParam, lParam);
    return link->answer;
}

LRESULT AnswerSeven(uptr, HWND, UINT, WPARAM, LPARAM) { return 7; }

} // namespace

TEST(SubclassManager, HandlersRunNewestFirstAndPassMessagesOn) {
    CSubclassManager manager;
    std::vector<std::string> trace;
    Link last = {"MainApp", false, &manager, &trace, 42};
    Link middle = {"Middle", true, &manager, &trace, 0};
    Link first = {"First", true, &manager, &trace, 0};
    EXPECT_EQ(0, manager.Call(nullptr, 1, 0, 0));
    manager.AddHandler("MainApp", reinterpret_cast<uptr>(&last), &RunLink);
    manager.AddHandler("Middle", reinterpret_cast<uptr>(&middle), &RunLink);
    manager.AddHandler("First", reinterpret_cast<uptr>(&first), &RunLink);
    // Created after the call on the empty manager, so the check for silence covers only the run
    // through the chain.
    CaptureMonitor monitor;
    // The oldest handler gives 42, and the two above it hand that answer back unchanged.
    EXPECT_EQ(42, manager.Call(nullptr, 1, 2, 3));
    EXPECT_EQ((std::vector<std::string>{"First", "Middle", "MainApp"}), trace);
    EXPECT_TRUE(monitor.Texts().empty());
}

TEST(SubclassManager, AnExistingNameKeepsItsPlaceAndTakesTheNewProcedure) {
    CSubclassManager manager;
    std::vector<std::string> trace;
    Link last = {"MainApp", false, &manager, &trace, 1};
    Link front = {"Front", true, &manager, &trace, 0};
    manager.AddHandler("MainApp", reinterpret_cast<uptr>(&last), &RunLink);
    manager.AddHandler("Front", reinterpret_cast<uptr>(&front), &RunLink);
    manager.AddHandler("MainApp", 0, &AnswerSeven);
    ASSERT_EQ(2u, manager.GetHandlers().size());
    // The order needs its own check: the answer 7 below would also come out if "MainApp" had moved
    // to the front.
    EXPECT_EQ("Front", manager.GetHandlers().front().name);
    EXPECT_EQ(7, manager.Call(nullptr, 1, 0, 0));
    manager.RemoveHandler("Front");
    // Removing an unknown name leaves the other handlers alone.
    manager.RemoveHandler("Unknown");
    EXPECT_EQ(7, manager.Call(nullptr, 1, 0, 0));
    manager.RemoveHandler("MainApp");
    EXPECT_TRUE(manager.IsEmpty());
}

TEST(SubclassManager, CallNextOutsideTheChainLogsAndAnswersZero) {
    const struct {
        const char* name;
        bool fromLastHandler;
        bool emptyList;
        const char* error;
    } rows[] = {
        {"the last handler passes on", true, false,
         "[Error]SubclassManager: Arrived at lowest CallNext level! This should never happen!\n"},
        {"nothing is running", false, false,
         "[Error]SubclassManager: Ran out of current handlers! This should never happen!\n"},
        {"no handlers", false, true, "[Error]SubclassManager: Callnext - List is empty! This should never happen!\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CSubclassManager manager;
        std::vector<std::string> trace;
        Link only = {"MainApp", true, &manager, &trace, 5};
        if (!row.emptyList) manager.AddHandler("MainApp", reinterpret_cast<uptr>(&only), &RunLink);
        CaptureMonitor monitor;
        // Call reaches the only handler, which passes on with nothing below it. CallNext alone
        // arrives while no handler is running, with or without a registered one.
        LRESULT result = row.fromLastHandler ? manager.Call(nullptr, 1, 0, 0) : manager.CallNext(nullptr, 1, 0, 0);
        EXPECT_EQ(0, result);
        // Comparing the whole list also proves that just one message was logged.
        EXPECT_EQ(std::vector<std::string>{row.error}, monitor.Texts());
    }
}
