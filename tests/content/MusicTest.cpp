// The title music as the tool writes it: Ogg Vorbis that libvorbis decodes to about a
// minute of stereo, never silent, never clipping, looping without a seam.
#include "AudioMeasures.h"
#include "GeneratedContent.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>

using namespace AudioMeasures;

namespace {

struct Decoded {
    bool opened = false;
    long rate = 0;
    int channels = 0;
    ogg_int64_t declaredFrames = 0; // what the stream says it holds
    std::vector<double> left, right;
};

Decoded Decode(const std::string& path) {
    Decoded decoded;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) return decoded;
    decoded.opened = true;
    const vorbis_info* info = ov_info(&file, -1);
    decoded.rate = info->rate;
    decoded.channels = info->channels;
    decoded.declaredFrames = ov_pcm_total(&file, -1);
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        const long frames = ov_read_float(&file, &pcm, 4096, &section);
        if (frames <= 0) break;
        for (long i = 0; i < frames; ++i) {
            decoded.left.push_back(pcm[0][i]);
            decoded.right.push_back(pcm[decoded.channels > 1 ? 1 : 0][i]);
        }
    }
    ov_clear(&file);
    return decoded;
}

const Decoded& Music() {
    static const Decoded music = Decode(GeneratedContent::PathOf("sounds\\zephrine.ogg"));
    return music;
}

} // namespace

TEST(Music, DecodesToAboutAMinuteOfStereo) {
    const Decoded& music = Music();
    ASSERT_TRUE(music.opened) << "libvorbis does not open the file as Ogg Vorbis";
    EXPECT_EQ(music.channels, 2);
    EXPECT_EQ(music.rate, 44100);
    const double seconds = static_cast<double>(music.left.size()) / music.rate;
    EXPECT_GE(seconds, 50.0);
    EXPECT_LE(seconds, 75.0);
    // The whole stream decodes: nothing cut short.
    EXPECT_EQ(static_cast<ogg_int64_t>(music.left.size()), music.declaredFrames);
}

TEST(Music, PlaysThroughoutBelowFullScale) {
    const Decoded& music = Music();
    ASSERT_TRUE(music.opened);
    EXPECT_LE(Peak(music.left), 0.95);
    EXPECT_LE(Peak(music.right), 0.95);
    // Every two seconds hold music: no gap, no fade out before the loop comes round.
    const size_t stretch = 2 * static_cast<size_t>(music.rate);
    for (size_t first = 0; first + stretch <= music.left.size(); first += stretch) {
        EXPECT_GE(Decibels(Rms(music.left, first, stretch)), -32.0) << "at " << first / music.rate << " s";
        EXPECT_GE(Decibels(Rms(music.right, first, stretch)), -32.0) << "at " << first / music.rate << " s";
    }
}

TEST(Music, LoopRunsOnIntoItsStart) {
    const Decoded& music = Music();
    ASSERT_TRUE(music.opened);
    ASSERT_FALSE(music.left.empty());
    EXPECT_LE(SeamRatio(music.left), 1.0);
    EXPECT_LE(SeamRatio(music.right), 1.0);
    const size_t second = static_cast<size_t>(music.rate);
    const size_t last = music.left.size() - second;
    EXPECT_NEAR(Decibels(Rms(music.left, 0, second)), Decibels(Rms(music.left, last, second)), 3.0);
    EXPECT_NEAR(Decibels(Rms(music.right, 0, second)), Decibels(Rms(music.right, last, second)), 3.0);
}
