// The loading screen's builder: one Dranth per call into the game data's map, its terrain
// generated and cached the first time and read from the cache after that.
#include "Dranth.h"
#include "DranthLoader.h"
#include "GameData.h"
#include "quellax/core/Platform.h"
#include "support/CaptureMonitor.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>

namespace {

bool Logged(CaptureMonitor& monitor, const std::string& text) {
    for (const std::string& line : monitor.Texts())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

class Loader : public ::testing::Test {
protected:
    Loader() : folder("dranth_loader_test") {
        folder.MakeFolder("data");
        host.appFolder = folder.Path();
    }
    ScratchFolder folder;
    FakeWorldHost host;
    CDranthLoaderThread loader;
};

TEST_F(Loader, BuildsOneDranthPerCallInTheOrderAsked) {
    EXPECT_EQ(0u, loader.lastLoaded);
    for (u32 n : {1u, 21u, 51u}) {
        EXPECT_TRUE(loader.LoadDranth(n));
        EXPECT_EQ(n, loader.lastLoaded);
        EXPECT_EQ(n, host.game.dranths.rbegin()->first);
        const CDranth& dranth = host.game.Dranth(n);
        EXPECT_EQ(n, dranth.number);
        EXPECT_EQ(kDranthColumns, dranth.heightGrid.width);
        EXPECT_FALSE(dranth.canyonMesh.vertices.empty());
        EXPECT_TRUE(dranth.objects.empty()); // the description's objects come with a game
    }
    EXPECT_EQ(3u, host.game.dranths.size());
}

TEST_F(Loader, MissingDescriptionIsCachedOnceAndReadBackTheSame) {
    CaptureMonitor monitor;
    loader.LoadDranth(7);
    EXPECT_TRUE(Logged(monitor, "Saving Dranth 7"));
    EXPECT_TRUE(folder.Exists("data/dranth7a.t3d"));
    EXPECT_TRUE(folder.Exists("data/dranth7b.t3d"));
    const CMesh canyon = host.game.Dranth(7).canyonMesh;
    const CMesh hills = host.game.Dranth(7).hillsMesh;

    monitor.Clear();
    loader.LoadDranth(7);
    EXPECT_FALSE(Logged(monitor, "Saving Dranth"));
    const CDranth& again = host.game.Dranth(7);
    ASSERT_EQ(canyon.vertices.size(), again.canyonMesh.vertices.size());
    ASSERT_EQ(hills.triangles.size(), again.hillsMesh.triangles.size());
    for (std::size_t i = 0; i < canyon.vertices.size(); ++i) {
        EXPECT_EQ(canyon.vertices[i].x, again.canyonMesh.vertices[i].x);
        EXPECT_EQ(canyon.vertices[i].z, again.canyonMesh.vertices[i].z);
    }
}

// The body a worker would run: Dranths 1 to 21, unless the stop event is signalled; the
// signal is left for whoever waits next.
TEST_F(Loader, RunLoadsTheFirst21DranthsUnlessItsStopEventIsSignalled) {
    EXPECT_EQ(0u, loader.Run()); // no stop event: nothing stops it
    EXPECT_EQ(21u, loader.lastLoaded);
    ASSERT_EQ(21u, host.game.dranths.size());
    EXPECT_EQ(1u, host.game.dranths.begin()->first);
    EXPECT_EQ(21u, host.game.dranths.rbegin()->first);

    host.game.dranths.clear();
    loader.lastLoaded = 0;
    loader.stopEvent = Platform::CreateStopEvent();
    ASSERT_NE(nullptr, loader.stopEvent);
    Platform::SignalEvent(loader.stopEvent);
    EXPECT_EQ(0u, loader.Run());
    EXPECT_EQ(0u, loader.lastLoaded);
    EXPECT_TRUE(host.game.dranths.empty());
    EXPECT_TRUE(Platform::TakeEventSignal(loader.stopEvent));

    // The signal taken, the event no longer stops it.
    EXPECT_EQ(0u, loader.Run());
    EXPECT_EQ(21u, loader.lastLoaded);
    EXPECT_EQ(21u, host.game.dranths.size());
}

} // namespace
