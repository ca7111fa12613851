// The loading screen's builder: one Dranth per call into the game data's map.
#include "Dranth.h"
#include "DranthLoader.h"
#include "GameData.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>

namespace {

TEST(DranthLoader, BuildsOneDranthPerCallInTheLoadingScreensOrder) {
    FakeWorldHost host;
    CDranthLoaderThread loader;
    EXPECT_EQ(0u, loader.lastLoaded);
    std::vector<u32> order;
    for (u32 n = 1; n <= 21; ++n) order.push_back(n);
    for (u32 n = 51; n <= 70; ++n) order.push_back(n);
    for (u32 n : order) {
        EXPECT_TRUE(loader.LoadDranth(n));
        EXPECT_EQ(n, loader.lastLoaded);
        EXPECT_EQ(n, host.game.dranths.rbegin()->first);
    }
    ASSERT_EQ(41u, host.game.dranths.size());
    for (const auto& entry : host.game.dranths) {
        EXPECT_EQ(entry.first, entry.second.number);
        EXPECT_TRUE(entry.second.objects.empty()); // the description's objects come with a game
    }
}

TEST(DranthLoader, LoadingAgainKeepsTheEntryAndItsObjects) {
    FakeWorldHost host;
    CDranthLoaderThread loader;
    loader.LoadDranth(5);
    host.game.Dranth(5).number = 99;
    loader.LoadDranth(5);
    EXPECT_EQ(1u, host.game.dranths.size());
    EXPECT_EQ(5u, host.game.Dranth(5).number);
}

} // namespace
