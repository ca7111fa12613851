// The sound and music stand-ins' state, as the game's calls leave it.
#include "quellax/core/AssetLoader.h"
#include "quellax/graphics/AssetHolder.h"
#include "standins/melodrin/Melodrin.h"
#include "standins/sonavel/Sonavel.h"
#include <gtest/gtest.h>

TEST(Sonavel, LoopsLiveOnTheirChannelUntilStopped) {
    IEnvironment environment;
    CAssetLoader loader;
    // Indexing creates each entry without an object. Initialize is expected to give it a holder
    // whose sound is the same handle that FindSound returns for the name, so the entries must
    // exist before that call.
    for (const char* name : {"Alarm", "Button", "Motor"}) loader.entries[kAssetSound][name];
    environment.SetService("AssetLoader", &loader);
    CSonavel sound;
    ASSERT_TRUE(sound.Initialize(&environment, nullptr, 16));
    const u32 motor = sound.FindSound("Motor"), alarm = sound.FindSound("Alarm");
    ASSERT_NE(0u, motor);
    EXPECT_EQ(motor, static_cast<const CAssetHolder*>(loader.entries[kAssetSound]["Motor"].object)->sound);
    EXPECT_FALSE(sound.PlayLooped(motor, 1, 0, 100, 0, 0, 1)); // no channel yet
    sound.CreateChannel(1);
    sound.CreateChannel(2);
    EXPECT_TRUE(sound.PlayLooped(motor, 1, 0, 100, 0, 0, 1));
    EXPECT_TRUE(sound.PlayLooped(alarm, 2, 0, 100, 0, 0, 1));
    EXPECT_TRUE(sound.SetFrequency(motor, (3 + 60) * 128));
    EXPECT_EQ((3 + 60) * 128, sound.GetFrequency(motor));
    // Stop goes by sound handle and must clear only the channel looping that sound, so the alarm
    // on channel 2 goes on. StopChannel goes by channel number instead. GetLoop answers 0 for a
    // channel without a loop.
    EXPECT_TRUE(sound.Stop(motor));
    EXPECT_EQ(0u, sound.GetLoop(1));
    EXPECT_EQ(alarm, sound.GetLoop(2));
    EXPECT_TRUE(sound.StopChannel(2));
    EXPECT_EQ(0u, sound.GetLoop(2));
    sound.PlayLooped(alarm, 2, 0, 100, 0, 0, 1);
    sound.StopAll();
    EXPECT_EQ(0u, sound.GetLoop(2));
    // Handle 0 stands for no sound, and with three entries in the loader 99 is expected to match
    // none.
    EXPECT_FALSE(sound.Play(0, 0));
    EXPECT_FALSE(sound.PlayAtVolume(99, 50, 0, -1, 0));
    // The volume is held between 0 and 100: 150 is cut to 100 and -5 is raised to 0.
    sound.SetVolume(150, 1);
    EXPECT_EQ(100, sound.GetVolume());
    sound.SetVolume(-5, 1);
    EXPECT_EQ(0, sound.GetVolume());
    // A second Initialize releases the first one's holders before it makes new ones.
    ASSERT_TRUE(sound.Initialize(&environment, nullptr, 16));
    EXPECT_NE(nullptr, loader.entries[kAssetSound]["Motor"].object);
    EXPECT_TRUE(sound.Shutdown());
    for (auto& entry : loader.entries[kAssetSound]) EXPECT_EQ(nullptr, entry.second.object);
    environment.RemoveService("AssetLoader");
}

TEST(Sonavel, WorksWithoutAnAssetLoader) {
    IEnvironment environment;
    CSonavel sound;
    EXPECT_TRUE(sound.Initialize(&environment, nullptr, 16));
    EXPECT_TRUE(sound.CreateChannel(1));
    // Without a loader there are no entries to turn into sounds, so handle 1 matches nothing,
    // while channels can still be made.
    EXPECT_FALSE(sound.Play(1, 0));
    EXPECT_TRUE(sound.Shutdown());
    EXPECT_TRUE(sound.Shutdown());
}

TEST(Melodrin, IsPlayingFollowsPlayResumeAndStop) {
    CMelodrin music;
    EXPECT_TRUE(music.Initialize(nullptr, nullptr));
    music.Resume(1); // nothing to resume yet
    EXPECT_FALSE(music.IsPlaying());
    music.Play(nullptr);
    music.Play("");
    EXPECT_FALSE(music.IsPlaying());
    music.Play("sounds\\zephrine.ogg");
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ("sounds\\zephrine.ogg", music.GetFile());
    // Stop must keep the file, because the Resume below needs it to start again. The Resume at the
    // top of the test had no file yet and so left the music not playing.
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    music.Resume(1);
    EXPECT_TRUE(music.IsPlaying());
    music.SetVolume(140);
    EXPECT_EQ(100, music.GetVolume());
    music.Shutdown();
    EXPECT_FALSE(music.IsPlaying());
    // Shut down, it still takes calls.
    music.Play("sounds\\zephrine.ogg");
    EXPECT_TRUE(music.IsPlaying());
}
