/*
 * Tests the cache of render states that sits between the renderer and its device. A setting goes
 * through SetState, is remembered under its state and stage, and reaches the device only when it
 * differs from the remembered value. Transforms, the material and the lights are remembered too,
 * so that Restore can replay them all on a new device. A recording device supplies the call lines
 * the tests compare, and a capturing monitor the log texts. The last tests check viewport clipping
 * and colour conversion, which need no device.
 */
#include "RecordingStateDevice.h"
#include "quellax/lumagon/RenderStates.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>

namespace {

typedef std::vector<std::string> Calls;

class RenderStatesTest : public testing::Test {
protected:
    RenderStatesTest() { states.SetDevice(&device); }
    // Declared before states, so it is destroyed after it and the pointer handed to SetDevice
    // stays valid for the whole life of states.
    RecordingStateDevice device;
    CRenderStates states;
};

// The repeated setting still answers true, although it is answered from the cache.
TEST_F(RenderStatesTest, ASettingThatChangesNothingMakesNoDeviceCall) {
    EXPECT_TRUE(states.SetState(3, 0, 0));
    EXPECT_TRUE(states.SetState(3, 0, 0));
    EXPECT_EQ(Calls{"RS 27=1"}, device.calls);
    EXPECT_TRUE(states.SetState(3, 1, 0));
    EXPECT_EQ((Calls{"RS 27=1", "RS 27=0"}), device.calls);
}

// The cache key is the state together with the stage, so the same value on stages 0 and 1 makes
// two calls. For state 25 the third argument is the light's index.
TEST_F(RenderStatesTest, StagesAreCachedApartAndReachTheirStageSamplerOrLight) {
    states.SetState(7, 12, 0);
    states.SetState(7, 12, 1);
    states.SetState(22, 26, 1);
    states.SetState(25, 0, 3);
    states.SetState(25, 1, 3);
    EXPECT_EQ((Calls{"TSS0 1=4", "TSS1 1=4", "SAMP1 6=2", "LightEnable 3 1", "LightEnable 3 0"}), device.calls);
}

TEST_F(RenderStatesTest, AnUnsupportedPairIsLoggedOnceAndRemembered) {
    CaptureMonitor monitor;
    EXPECT_FALSE(states.SetState(5, 5, 0));
    EXPECT_EQ(Calls{"CDX9RenderClass::SetState not supported (5 - 5 - Stage 0)\n"}, monitor.Texts());
    // The refused value was cached by the first call, so the second finds nothing changed and
    // answers true without a log line.
    EXPECT_TRUE(states.SetState(5, 5, 0));
    EXPECT_EQ(1u, monitor.Texts().size());
    EXPECT_TRUE(device.calls.empty());
}

TEST_F(RenderStatesTest, AFailedDeviceCallAnswersFalseWithoutALogLineAndIsCached) {
    CaptureMonitor monitor;
    device.result = kResultInvalidCall;
    EXPECT_FALSE(states.SetState(0, 0, 0));
    EXPECT_TRUE(monitor.Texts().empty());
    // The key is state and stage. The value is kept even though the device refused it, so a later
    // Restore sends it again.
    EXPECT_EQ(1u, states.Cached().count({0u, 0u}));
}

TEST_F(RenderStatesTest, TheClearColourIsAStateWithoutADeviceCall) {
    // Opaque black applies until state 21 is set.
    EXPECT_EQ(0xFF000000u, states.ClearColour());
    EXPECT_TRUE(states.SetState(21, 0xFF336699, 0));
    EXPECT_TRUE(device.calls.empty());
    // The flags add up from 1 for colour, 2 for depth and 4 for stencil. Colour and depth with a
    // depth buffer give 3. The last call has no colour or depth, and its 8 stencil bits alone give
    // 4.
    states.Clear(true, true, true, 0);
    states.Clear(false, true, false, 0); // no depth buffer: nothing to clear
    states.Clear(false, false, false, 8);
    EXPECT_EQ((Calls{"Clear 3 FF336699 1 0", "Clear 4 FF336699 1 0"}), device.calls);
}

TEST_F(RenderStatesTest, RestoreReplaysEverythingOnANewDevice) {
    // Set up on one device, which is then lost and replaced: the new device gets every
    // cached state in key order, the five transforms, the material and the lights that
    // are on.
    states.SetState(2, 1, 0);
    // Stage 1 is set before stage 0, and state 2 before state 0, so a replay in the order of
    // setting would fail the comparison.
    states.SetState(7, 13, 1);
    states.SetState(0, 0, 0);
    states.SetState(21, 0xFF00FF00, 0);
    states.SetState(7, 12, 0);
    matrix4 world;
    world.m[0] = 2.0f;
    states.SetTransform(0, &world);
    RenderMaterial material;
    material.diffuse = 0xFFFF0000;
    states.SetMaterial(&material);
    RenderLight light;
    light.type = 3;
    states.SetLight(5, &light);
    light.type = 1;
    states.SetLight(2, &light);

    RecordingStateDevice replacement;
    states.SetDevice(&replacement);
    // Set while the device is away: remembered for the replay.
    states.SetDevice(nullptr);
    // Without a device the answer is false, yet the value is cached and appears in the replay as
    // "RS 14=0".
    EXPECT_FALSE(states.SetState(1, 1, 0));
    states.SetDevice(&replacement);
    states.Restore();
    // Attaching the device sends nothing by itself; all these lines come from Restore. Only the
    // world matrix has a first element of 2, the other four are still identity. The lights follow
    // their slots, 2 before 5, though 5 was set first.
    EXPECT_EQ((Calls{"RS 7=1", "RS 14=0", "RS 137=0", "TSS0 1=4", "TSS1 1=2", "Transform 256 2", "Transform 3 1",
                     "Transform 2 1", "Transform 16 1", "Transform 17 1", "Material", "Light 2 type 1",
                     "Light 5 type 3"}),
              replacement.calls);
    EXPECT_EQ(0xFF00FF00u, states.ClearColour());
    EXPECT_FLOAT_EQ(1.0f, replacement.lastMaterial.diffuse.r);
    // Six entries but five state lines: the clear colour is cached like the rest and makes no
    // device call.
    EXPECT_EQ(6u, states.Cached().size());
}

// Valid transform indices are 0 to 4. Reading a bad index hands back the caller's matrix
// untouched, which the 7 planted in it shows. The recorded line ends in 1 because scaled differs
// from identity only in m[5].
TEST_F(RenderStatesTest, TransformsOutsideTheFiveChangeNothing) {
    matrix4 scaled;
    scaled.m[5] = 3.0f;
    EXPECT_EQ(kResultInvalidCall, states.SetTransform(5, &scaled));
    EXPECT_EQ(kResultInvalidCall, states.SetTransform(0, nullptr));
    EXPECT_TRUE(device.calls.empty());

    matrix4 out;
    out.m[0] = 7.0f;
    EXPECT_EQ(&out, states.GetTransform(&out, 5));
    EXPECT_FLOAT_EQ(7.0f, out.m[0]);
    EXPECT_EQ(kResultOk, states.SetTransform(4, &scaled));
    states.GetTransform(&out, 4);
    EXPECT_FLOAT_EQ(3.0f, out.m[5]);
    EXPECT_EQ(Calls{"Transform 17 1"}, device.calls);
}

TEST_F(RenderStatesTest, LightIndicesOutsideTheEightSlotsAreRefused) {
    RenderLight light;
    light.type = 3;
    light.diffuse = 0xFF8000FF;
    // Slots run from 0 to 7, so -1 and 8 are the nearest misses on either side.
    for (int index : {-1, -8, 8, 1000}) {
        EXPECT_FALSE(states.SetLight(index, &light)) << index;
    }
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(states.SetLight(7, &light));
    EXPECT_EQ(Calls{"Light 7 type 3"}, device.calls);
    EXPECT_EQ(3u, states.Light(7).type);
    EXPECT_NEAR(128.0f / 255.0f, device.lastLight.diffuse.r, 1e-6);
    EXPECT_FLOAT_EQ(0.0f, device.lastLight.diffuse.g);
    EXPECT_FLOAT_EQ(1.0f, device.lastLight.diffuse.b);
}

TEST_F(RenderStatesTest, ALightWithoutATypeEmptiesItsSlotWithoutADeviceCall) {
    RenderLight light;
    light.type = 2;
    states.SetLight(0, &light);
    light.type = 0;
    EXPECT_TRUE(states.SetLight(0, &light));
    EXPECT_EQ(Calls{"Light 0 type 2"}, device.calls);
    device.calls.clear();
    states.Restore();
    // Restore must skip the emptied slot. The search text also matches "LightEnable", so neither
    // kind of light call may appear.
    for (const std::string& call : device.calls) EXPECT_EQ(std::string::npos, call.find("Light")) << call;
}

TEST_F(RenderStatesTest, EveryBlendPresetIsMadeOfSupportedStatesAndSwitchesStageOneOff) {
    CaptureMonitor monitor;
    for (u32 preset = 1; preset <= 7; ++preset) {
        SCOPED_TRACE(preset);
        // A new cache for each preset, since states left by the one before would suppress calls
        // and hide what this preset sets.
        CRenderStates fresh;
        RecordingStateDevice recorder;
        fresh.SetDevice(&recorder);
        fresh.SetBlendPreset(preset);
        ASSERT_GE(recorder.calls.size(), 2u);
        // Checked before at(), which throws on a missing key. Value 1 for states 7 and 10 switches
        // off the colour and alpha operations of stage 1.
        EXPECT_EQ(1u, fresh.Cached().count({7u, 1u}));
        EXPECT_EQ(1u, fresh.Cached().at({7u, 1u}));
        EXPECT_EQ(1u, fresh.Cached().at({10u, 1u}));
    }
    EXPECT_TRUE(monitor.Texts().empty());
    // 0 and 8 lie just outside the presets 1 to 7, and an unknown number changes nothing.
    for (u32 preset : {0u, 8u, 0xFFFFFFFFu}) states.SetBlendPreset(preset);
    EXPECT_TRUE(device.calls.empty());
}

// Presets 4 and 5 differ on the device only in the two blend factors, both of which become 2, so
// the cache holds back the rest of preset 5.
TEST_F(RenderStatesTest, SwitchingBetweenPresetsSendsOnlyWhatChanges) {
    states.SetBlendPreset(4);
    device.calls.clear();
    states.SetBlendPreset(5);
    EXPECT_EQ((Calls{"RS 19=2", "RS 20=2"}), device.calls);
}

struct ViewportCase {
    RenderViewport in;
    u32 x, y, width, height;
};

// A start past the edge moves to it and leaves no width: 700 becomes 640 with width 0. The last
// row guards against overflow: 10 + 0xFFFFFFFF wraps to 9 in 32 bits and would look as if it
// fitted, so the size has to be limited to the room left, 640 - 10 = 630 and 480 - 20 = 460.
TEST(ClipViewport, KeepsTheViewportInsideTheBackBuffer) {
    const ViewportCase cases[] = {
        {{0, 0, 640, 480, 0, 1}, 0, 0, 640, 480},
        {{600, 0, 100, 480, 0, 1}, 600, 0, 40, 480},
        {{700, 10, 50, 50, 0, 1}, 640, 10, 0, 50},
        {{10, 480, 50, 50, 0, 1}, 10, 480, 50, 0},
        {{10, 20, 0xFFFFFFFF, 0xFFFFFFF0, 0, 1}, 10, 20, 630, 460},
    };
    for (const ViewportCase& c : cases) {
        RenderViewport out = ClipViewport(c.in, 640, 480);
        EXPECT_EQ(c.x, out.x);
        EXPECT_EQ(c.y, out.y);
        EXPECT_EQ(c.width, out.width);
        EXPECT_EQ(c.height, out.height);
        EXPECT_EQ(c.in.minZ, out.minZ);
        EXPECT_EQ(c.in.maxZ, out.maxZ);
    }
}

// The bytes are alpha, red, green, blue from the top down. 0x80 is 128 / 255, slightly more than a
// half.
TEST(ColourValue, EachChannelIsItsByteOver255) {
    ColourValue colour = ToColourValue(0x80FF4000);
    EXPECT_NEAR(128.0f / 255.0f, colour.a, 1e-6);
    EXPECT_FLOAT_EQ(1.0f, colour.r);
    EXPECT_NEAR(64.0f / 255.0f, colour.g, 1e-6);
    EXPECT_FLOAT_EQ(0.0f, colour.b);
}

} // namespace
