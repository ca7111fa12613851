// The cockpit frame on the recording renderer: the fixed layout, the screens with their
// clipping, rolls, static and flashes, and the shattered glass.
#include "CockpitDrawing.h"
#include "CockpitScreens.h"
#include "Rover.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Calls;

// The two tests that compare a whole frame both start from this list, so the panel has to be drawn
// before the six screens. The order counts, because the recorded calls are compared as one
// sequence.
const Calls kPanel = {"SetBlendPreset 3",
                      SectionDrawn("Ship.ModuleGUI1", 0, 374),
                      SectionDrawn("Ship.ModuleGUI2", 256, 374),
                      SectionDrawn("Ship.ModuleGUI3", 512, 374),
                      "SetBlendPreset 1",
                      SectionDrawn("Ship.LeftRightButton", 260, 370),
                      SectionDrawn("Ship.LeftRightButton", 332, 370)};

// The glow closes the frame, after the screens and their static. Its images use the same left
// edges as the clipped contents: 106 * i + 5 gives 5, 111, 217, 323, 429 and 535.
Calls Glow() {
    Calls glow = {"SetBlendPreset 4"};
    for (int i = 0; i < 6; ++i) glow.push_back(SectionDrawn("Deco.ScreenGlow", 106 * i + 5, 5));
    return glow;
}

// The result is built in a list of its own, so a caller can pass in the very list it assigns the
// result to, as the loops below do with expected.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a screen position draws around its content: frame, clip, content, restore.
Calls ScreenCalls(int i, const Calls& content) {
    // The clip lies 5 pixels inside the frame's corner: screen 2 has its frame at x 212 and its
    // clip at x 217. The full viewport must come back after the content, or the next frame would
    // be cut off by this clip.
    Calls calls = {"SetBlendPreset 1", SectionDrawn("Ship.ScreenGUI", 106 * i, 0),
                   "SetViewport " + std::to_string(106 * i + 5) + " 5 100 80"};
    calls.insert(calls.end(), content.begin(), content.end());
    calls.push_back("SetViewport 0 0 640 480");
    return calls;
}

Calls TestPictureAt(int i, s32 y) { return {SectionDrawn("Screen.Testbild", 106 * i + 5, y)}; }

// With a rover whose screens are all the blank kind, every content call is a test picture
// preceded by its blend preset; with show screens off the content is the bare picture.
TEST(CockpitDrawing, WithoutGameEveryScreenShowsTheTestPicture) {
    Calls expected = kPanel;
    for (int i = 0; i < 6; ++i) expected = Join({expected, ScreenCalls(i, TestPictureAt(i, 5))});
    expected = Join({expected, Glow()});
    // Without a rover there are no instruments to show, so both values of the flag must give the
    // same calls. A new host for each pass starts with an empty record.
    for (bool show : {false, true}) {
        FakeWorldHost host;
        DrawCockpit(&host.renderer, show, false);
        EXPECT_EQ(expected, host.renderer.drawn);
    }
}

TEST(CockpitDrawing, ShatteredGlassLiesOverTheFrames) {
    FakeWorldHost host;
    DrawCockpit(&host.renderer, false, true);
    // Behind broken glass the screens have no content: the frames follow one another under a
    // single blend preset, with no clip between them. That is why ScreenCalls is not used here.
    Calls expected = Join({kPanel, {"SetBlendPreset 1"}});
    for (int i = 0; i < 6; ++i) expected.push_back(SectionDrawn("Ship.ScreenGUI", 106 * i, 0));
    expected = Join({expected,
                     {"SetBlendPreset 6", SectionDrawn("Deco.ShatteredGlass", 5, 5, 0xFFFFFFFF, -1),
                      SectionDrawn("Deco.ShatteredGlass", 121, 15, 0xFFFFFFFF, 8),
                      SectionDrawn("Deco.ShatteredGlass", 242, 22, 0xFFFFFFFF, 3),
                      SectionDrawn("Deco.ShatteredGlass", 361, 8, 0xFFFFFFFF, 2),
                      SectionDrawn("Deco.ShatteredGlass", 452, 20, 0xFFFFFFFF, 4),
                      SectionDrawn("Deco.ShatteredGlass", 572, 16, 0xFFFFFFFF, 12)},
                     Glow()});
    EXPECT_EQ(expected, host.renderer.drawn);
}

// Puts a rover into the game data, so that DrawCockpit has instruments, rolls and flashes to draw.
// Tests set the rover's fields, draw a frame and then read the record through the helpers.
class RoverCockpit : public ::testing::Test {
protected:
    RoverCockpit() {
        host.game.rover = new CRover;
        host.renderer.viewport = {0, 0, 640, 480, 0.0f, 1.0f};
    }
    CRover& rover() { return *host.game.rover; }
    // The calls between the clip and the restore of screen i.
    Calls ContentOf(int i) {
        const Calls& drawn = host.renderer.drawn;
        std::string clip = "SetViewport " + std::to_string(106 * i + 5) + " 5 100 80";
        Calls content;
        // Both loops advance the same index. The inner one stops at the next viewport call,
        // normally the restore, which is left out. A screen that was never clipped gives an empty
        // list, and two frames in one record would have their contents joined, so tests clear the
        // record between frames.
        for (std::size_t at = 0; at < drawn.size(); ++at)
            if (drawn[at] == clip)
                for (++at; at < drawn.size() && drawn[at].compare(0, 11, "SetViewport") != 0; ++at)
                    content.push_back(drawn[at]);
        return content;
    }
    Calls StaticDraws() const { return host.renderer.Drawn("DrawImageSection Screen.Static"); }
    FakeWorldHost host;
};

TEST_F(RoverCockpit, ShownScreensDrawTheRoversInstruments) {
    DrawCockpit(&host.renderer, true, false);
    EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Ship.HulkRadar", 5, 5)}), ContentOf(0));
    EXPECT_EQ((Calls{"SetBlendPreset 1", SectionDrawn("Screen.Testbild", 111, 5)}), ContentOf(1));
    Calls shield = ContentOf(5);
    // Calling front() on an empty list is undefined, so the test has to stop here if screen 5 drew
    // nothing.
    ASSERT_FALSE(shield.empty());
    EXPECT_EQ("SetBlendPreset 2", shield.front());
    host.renderer.drawn.clear();
    DrawCockpit(&host.renderer, false, false);
    EXPECT_EQ((Calls{SectionDrawn("Screen.Testbild", 5, 5)}), ContentOf(0));
}

// A rolling screen is drawn twice, the copies 80 pixels apart, which is the height of the clip.
// Offset 85 is one full turn plus 5: the lower copy starts at 5 + 5 = 10 and the upper one at 10 -
// 80 = -70, ending where the lower begins.
TEST_F(RoverCockpit, RollingScreenWrapsRoundVertically) {
    struct Case {
        bool startup, shutdown;
        f32 timer, offset;
        s32 upper, lower; // 0, 0: no roll
    };
    const Case cases[] = {
        {true, false, 2.5f, 85.0f, -70, 10},
        {true, false, 2.5f, -5.0f, -80, 0},
        {false, true, 2.0f, 160.5f, -75, 5},
        {true, false, 1.9f, 85.0f, 0, 0}, // the first two seconds show static instead
        {true, false, 2.5f, 0.0f, 0, 0},  // rolled into place
        {false, false, 2.5f, 85.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.timer << " " << c.offset);
        // The rows share one rover and one record, so the record is cleared and all four roll
        // fields are set again for each row.
        host.renderer.drawn.clear();
        rover().startupRolling = c.startup;
        rover().shutdownRolling = c.shutdown;
        rover().rollTimer = c.timer;
        rover().rollOffsets[3] = c.offset;
        DrawCockpit(&host.renderer, true, false);
        // Equal values mark a row without a roll, where the picture stays at y 5. The power bar
        // has no height here, but its call still shows that the whole screen moves: it lies 70
        // below the picture's top, at 75 or at upper + 70 and lower + 70.
        Calls expected = c.upper == c.lower
                             ? Calls{"SetBlendPreset 1", SectionDrawn("Screen.Power", 323, 5), "SetTexture 0 null",
                                     "DrawQuad2DFlat 343 75 10 0 FF00FF00"}
                             : Calls{"SetBlendPreset 1", SectionDrawn("Screen.Power", 323, c.upper), "SetTexture 0 null",
                                     "DrawQuad2DFlat 343 " + std::to_string(c.upper + 70) + " 10 0 FF00FF00",
                                     "SetBlendPreset 1", SectionDrawn("Screen.Power", 323, c.lower), "SetTexture 0 null",
                                     "DrawQuad2DFlat 343 " + std::to_string(c.lower + 70) + " 10 0 FF00FF00"};
        EXPECT_EQ(expected, ContentOf(3));
    }
}

TEST_F(RoverCockpit, HitFlashDrawsFadingStaticOverItsScreenOnly) {
    ScriptedRand rand({3, 27, 5, 4}); // x + 3, y + 7, mirrored left-right only
    host.sections["Screen.Static"] = CImageSection(host.Image("Screen.Static"), 200, 160, 10, 20);
    rover().screenFlashes[2] = 0.5f;
    DrawCockpit(&host.renderer, true, false);
    EXPECT_EQ(4u, rand.Calls());
    // A flash of 0.5 gives alpha 127, or 0x7F, since 0.5 * 255 = 127.5 loses its fraction. The x
    // of 217 is screen 2, 106 * 2 + 5.
    EXPECT_EQ((Calls{SectionDrawn("Screen.Static", 217, 5, 0x7FFFFFFF)}), StaticDraws());
    // The six glow images are the last sections of the frame, so the static window just before
    // them is the seventh from the end.
    const CImageSection& window = host.renderer.sectionsDrawn[host.renderer.sectionsDrawn.size() - 7];
    EXPECT_EQ(13, window.x);
    // This is the section's own y of 20 plus the shift of 7; that it equals the scripted 27 is a
    // coincidence.
    EXPECT_EQ(27, window.y);
    EXPECT_EQ(100, window.width);
    EXPECT_EQ(80, window.height);
    EXPECT_EQ(4u, window.flags);
    // The texture coordinates must follow the shifted window: 13 to 13 + 100 across and 27 to 27 +
    // 80 down, over 256.
    EXPECT_FLOAT_EQ(13.0f / 256.0f, window.leftU);
    EXPECT_FLOAT_EQ(113.0f / 256.0f, window.rightU);
    EXPECT_FLOAT_EQ(27.0f / 256.0f, window.topV);
    EXPECT_FLOAT_EQ(107.0f / 256.0f, window.bottomV);
}

// The alpha follows the roll timer between seconds 2 and 3. Starting up, it falls: 2.5 leaves 0.5,
// or 0x7F. Shutting down, it rises: 2.25 gives 0.25 * 255 = 63.75, cut to 0x3F.
TEST_F(RoverCockpit, StartUpStaticCoversEveryScreenAndFades) {
    struct Case {
        bool startup, shutdown, liftingOff;
        f32 timer;
        u32 colour;       // of the static windows; 0: none
        u32 secondColour; // of a second round of windows; 0: none
    };
    const Case cases[] = {
        {true, false, false, 1.0f, 0xFFFFFFFF, 0},
        {true, false, false, 2.0f, 0xFFFFFFFF - 0, 0},   // fading starts opaque
        {true, false, false, 2.5f, 0x7FFFFFFF, 0},       // half way out
        {true, false, false, 3.0f, 0, 0},                // gone
        {false, true, false, 2.25f, 0x3FFFFFFF, 0},      // fading in before shutdown
        {false, true, false, 3.5f, 0xFFFFFFFF, 0},
        {false, false, true, 3.0f, 0xFFFFFFFF, 0},
        {false, false, false, 1.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.timer);
        host.renderer.drawn.clear();
        // Made anew for each row, so that its call count covers this one frame.
        ScriptedRand rand({0});
        rover().startupFlag = true;
        rover().startupRolling = c.startup;
        rover().shutdownRolling = c.shutdown;
        rover().liftingOff = c.liftingOff;
        rover().rollTimer = c.timer;
        DrawCockpit(&host.renderer, false, false);
        Calls expected;
        if (c.colour)
            for (int i = 0; i < 6; ++i) expected.push_back(SectionDrawn("Screen.Static", 106 * i + 5, 5, c.colour));
        EXPECT_EQ(expected, StaticDraws());
        // A static window takes four random numbers, two for its place and two for mirroring, so
        // six windows take 24. A frame without static must take none.
        EXPECT_EQ(expected.size() * 4, rand.Calls());
    }
    // Without the start-up flag (a later landing) there is no static at all.
    host.renderer.drawn.clear();
    // The same roll state at 1.0 gave opaque static in the first row above, so only the flag can
    // make the difference here.
    rover().startupFlag = false;
    rover().startupRolling = true;
    rover().rollTimer = 1.0f;
    DrawCockpit(&host.renderer, false, false);
    EXPECT_TRUE(StaticDraws().empty());
}

TEST_F(RoverCockpit, OverlaysAndGlowAlsoCoverTheShatteredGlass) {
    rover().screenFlashes[0] = 1.0f;
    DrawCockpit(&host.renderer, false, true);
    Calls drawn = host.renderer.drawn;
    // Nine calls are the blend preset and the static of the one flash, then the seven calls of
    // Glow. Glow sets preset 4 again although it is already in use.
    Calls tail(drawn.end() - 9, drawn.end());
    EXPECT_EQ(Join({{"SetBlendPreset 4", SectionDrawn("Screen.Static", 5, 5, 0xFFFFFFFF)}, Glow()}), tail);
}

} // namespace
