#include "quellax/core/Platform.h"
#include "quellax/core/Thread.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

namespace {

TEST(Thread, StopWithoutAThreadReturnsAtOnce) {
    CThread worker;
    worker.Stop(20);
    EXPECT_EQ(nullptr, worker.thread.load());
    EXPECT_EQ(0u, worker.Run());
}

// A worker tests its stop event without waiting; the test takes the signal, as a wait on
// an auto-reset event does.
TEST(Thread, AStopEventIsSignalledOnceForEachSignal) {
    CThread worker;
    worker.stopEvent = Platform::CreateStopEvent();
    ASSERT_NE(nullptr, worker.stopEvent);
    EXPECT_FALSE(Platform::TakeEventSignal(worker.stopEvent));
    Platform::SignalEvent(worker.stopEvent);
    EXPECT_TRUE(Platform::TakeEventSignal(worker.stopEvent));
    EXPECT_FALSE(Platform::TakeEventSignal(worker.stopEvent));
    worker.Stop(20); // no thread: it only closes the event
    EXPECT_EQ(nullptr, worker.stopEvent);
}

TEST(Thread, StopWaitsUntilTheWorkerClearsItsHandle) {
    CThread worker;
    int token = 0;
    worker.thread = &token;
    std::atomic<bool> cleared{false};
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        cleared = true;
        worker.thread = nullptr;
    });
    worker.Stop(1);
    EXPECT_TRUE(cleared);
    finisher.join();
}

} // namespace
