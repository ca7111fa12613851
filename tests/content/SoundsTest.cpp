// The sound effects as the tool writes them: one WAV file a sound the game plays, named by
// its Sound asset, at one loudness, the loops running on into their start.
#include "AudioMeasures.h"
#include "GeneratedContent.h"
#include "quellax/core/AssetLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace AudioMeasures;

namespace {

struct Effect {
    const char* name;
    const char* file;
    unsigned rate;
    double minSeconds, maxSeconds;
    bool looped;
};

// Every sound the screens and the world ask for. The motor is retuned by the game around
// 8192 Hz, so it is recorded at that rate; both loops are whole seconds.
const Effect kEffects[] = {
    {"Button", "sounds\\button.wav", 22050, 0.03, 0.2, false},
    {"GUI.Select", "sounds\\gui_select.wav", 22050, 0.05, 0.3, false},
    {"Alarm", "sounds\\alarm.wav", 22050, 0.3, 1.5, false},
    {"Shutter.Close", "sounds\\shutter_close.wav", 22050, 0.3, 1.5, false},
    {"LiftOff", "sounds\\liftoff.wav", 22050, 2.5, 5.0, false},
    {"Motor", "sounds\\motor.wav", 8192, 1.0, 1.0, true},
    {"Turn", "sounds\\turn.wav", 22050, 1.0, 1.0, true},
    {"Laser", "sounds\\laser.wav", 22050, 0.1, 0.8, false},
    {"Explosion.Ufo", "sounds\\explosion_ufo.wav", 22050, 1.0, 3.0, false},
    {"Explosion.Ground", "sounds\\explosion_ground.wav", 22050, 1.0, 3.0, false},
    {"PlayerHit", "sounds\\player_hit.wav", 22050, 0.2, 1.0, false},
    {"Teleport", "sounds\\teleport.wav", 22050, 0.5, 2.5, false},
    {"Dissolve", "sounds\\dissolve.wav", 22050, 0.5, 2.5, false},
};

Wave Load(const Effect& effect) { return ReadWave(GeneratedContent::ReadFile(GeneratedContent::PathOf(effect.file))); }

} // namespace

TEST(Sounds, EveryEffectIsAMonoPcmWaveOfItsRateAndLength) {
    for (const Effect& effect : kEffects) {
        SCOPED_TRACE(effect.name);
        const Wave wave = Load(effect);
        ASSERT_TRUE(wave.valid) << wave.error;
        EXPECT_EQ(wave.format, 1u);
        EXPECT_EQ(wave.channels, 1u);
        EXPECT_EQ(wave.bitsPerSample, 16u);
        EXPECT_EQ(wave.rate, effect.rate);
        EXPECT_GE(wave.Seconds(), effect.minSeconds);
        EXPECT_LE(wave.Seconds(), effect.maxSeconds);
    }
}

TEST(Sounds, AssetProjectNamesEachEffectByItsFileAndNothingElse) {
    CAssetLoader loader;
    ASSERT_TRUE(loader.LoadProject(GeneratedContent::PathOf("morvane dranth.assetproject").c_str()));
    const auto& sounds = loader.entries[kAssetSound];
    EXPECT_EQ(sounds.size(), std::size(kEffects));
    for (const Effect& effect : kEffects) {
        auto entry = sounds.find(effect.name);
        ASSERT_NE(entry, sounds.end()) << effect.name;
        EXPECT_EQ(entry->second.element.GetAttribute("File"), effect.file) << effect.name;
    }
}

TEST(Sounds, EffectsShareOneLoudnessWithHeadroom) {
    // Loudness as the RMS of the loudest 50 ms: a click and an explosion then sit at one
    // level in the mix. No peak reaches full scale, none is so low it would vanish.
    std::vector<double> loudness;
    for (const Effect& effect : kEffects) {
        const Wave wave = Load(effect);
        ASSERT_TRUE(wave.valid) << effect.name << ": " << wave.error;
        const double peak = Decibels(Peak(wave.samples));
        EXPECT_LE(peak, -0.5) << effect.name;
        EXPECT_GE(peak, -15.0) << effect.name;
        loudness.push_back(Decibels(LoudestRms(wave.samples, wave.rate / 20)));
    }
    std::vector<double> sorted = loudness;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    EXPECT_GE(median, -22.0);
    EXPECT_LE(median, -10.0);
    for (size_t i = 0; i < loudness.size(); ++i)
        EXPECT_NEAR(loudness[i], median, 3.0) << kEffects[i].name << " stands out from the others";
}

TEST(Sounds, OneShotsStartAndEndSilent) {
    // A sound that starts or stops on a large sample clicks when it plays.
    for (const Effect& effect : kEffects) {
        if (effect.looped) continue;
        const Wave wave = Load(effect);
        ASSERT_TRUE(wave.valid) << effect.name << ": " << wave.error;
        const double peak = Peak(wave.samples);
        EXPECT_LE(std::fabs(wave.samples.front()), 0.05 * peak) << effect.name;
        EXPECT_LE(std::fabs(wave.samples.back()), 0.01 * peak) << effect.name;
    }
}

TEST(Sounds, LoopsRunOnIntoTheirStart) {
    for (const Effect& effect : kEffects) {
        if (!effect.looped) continue;
        SCOPED_TRACE(effect.name);
        const Wave wave = Load(effect);
        ASSERT_TRUE(wave.valid) << wave.error;
        // No step where the end meets the start ...
        EXPECT_LE(SeamRatio(wave.samples), 1.0);
        // ... and no fade at either end hiding one: the level holds across the seam.
        const size_t tenth = wave.samples.size() / 10;
        const double head = Rms(wave.samples, 0, tenth), tail = Rms(wave.samples, wave.samples.size() - tenth, tenth);
        EXPECT_NEAR(Decibels(head), Decibels(tail), 2.0);
    }
}

TEST(Sounds, SeamRatioSeesAStepAndPassesARunningWave) {
    // The loop test's own measure, on a sine with a whole number of cycles and on one that
    // stops part way through a cycle.
    auto sine = [](double cycles) {
        std::vector<double> loop(8192);
        for (size_t i = 0; i < loop.size(); ++i) loop[i] = std::sin(2 * 3.14159265358979 * cycles * i / loop.size());
        return loop;
    };
    EXPECT_LE(SeamRatio(sine(40)), 1.0);
    EXPECT_GT(SeamRatio(sine(40.25)), 10.0);
}
