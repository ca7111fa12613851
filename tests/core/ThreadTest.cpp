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
