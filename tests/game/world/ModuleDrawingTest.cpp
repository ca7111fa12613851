// Module tiles on the recording renderer: the fills and their brightness, the pictures by
// type and origin, what is logged for the ones without a picture, and the empty slot.
#include "Module.h"
#include "ModuleDrawing.h"
#include "support/CaptureMonitor.h"
#include "support/FakeWorldHost.h"
#include <gtest/gtest.h>

namespace {

// Draws module tiles on a renderer that records its calls as text, and compares that text with the
// expected calls. A test builds a record with MakeModule, passes it to DrawModule and reads either
// the full list in drawn, where the order counts too, or the calls that Drawn picks by their
// beginning. A tile is two halves of 40 by 30, type on the left and origin on the right, with the
// fills first, then the pictures and the glow last. Problems are looked up in the log through a
// CaptureMonitor, which has to exist before the drawing starts.
typedef std::vector<std::string> Calls;

// Sets just the fields these tests vary; power, efficiency and the rest keep the defaults of a new
// record.
CModule MakeModule(u32 type, u32 origin, s32 colour, s32 originColour, bool active) {
    CModule module;
    module.type = type;
    module.origin = origin;
    module.colour = colour;
    module.originColour = originColour;
    module.active = active;
    return module;
}

// Looks for the text anywhere in a line, so that anything else the line holds does not matter.
bool Logged(CaptureMonitor& monitor, const std::string& text) {
    for (const std::string& line : monitor.Texts())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(ModuleDrawing, ActiveModuleDrawsBothHalvesPicturesAndGlow) {
    FakeWorldHost host;
    CModule laser = MakeModule(kModuleLaser, kOriginShip, kColourRed, kColourGreen, true);
    DrawModule(&laser, &host.renderer, 30, 440, 0xFF123456, 1.0f);
    // Comparing the full list fixes the order: each blend preset must come before the calls it
    // applies to. The right half starts at 30 + 40 = 70. C5 is 197, the channel value of a fill at
    // brightness 1.
    EXPECT_EQ((Calls{"SetBlendPreset 1", "SetTexture 0 null", "DrawQuad2DFlat 30 440 40 30 FFC50000",
                     "DrawQuad2DFlat 70 440 40 30 FF00C500", "SetBlendPreset 3",
                     "DrawImageSection Module.Laser 30 440 FF123456 -1 -1 -1",
                     "DrawImageSection Module.OriginShip 70 440 FF123456 -1 -1 -1", "SetBlendPreset 4",
                     "DrawImageSection Deco.ModuleGlow 30 440 FFFFFFFF -1 -1 -1"}),
              host.renderer.drawn);
}

TEST(ModuleDrawing, BrightnessScalesTheFillsAndClamps) {
    struct Case {
        s32 colour;
        f32 brightness;
        const char* fill;
    };
    // Products are cut off, not rounded: 197 x 0.8 = 157.6 becomes 157, which is 9D. Results above
    // 255 or below 0 stop at the limit.
    const Case cases[] = {
        {kColourRed, 0.8f, "FF9D0000"},   // 197 x 80 %
        {kColourBlue, 1.4f, "FF0000FF"},  // 197 x 140 % clamped at 255
        {kColourBrown, 1.0f, "FFC58000"}, // unchanged
        {kColourNone, 0.5f, "FF404040"},  // no colour is grey before the scaling
        {kColourYellow, 0.0f, "FF000000"},
        {kColourYellow, -2.0f, "FF000000"}, // never wraps round to a bright colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fill);
        FakeWorldHost host;
        // Both halves get the same colour, so one expected fill serves for the two of them.
        CModule module = MakeModule(kModuleShield, 3, c.colour, c.colour, true);
        DrawModule(&module, &host.renderer, 0, 0, 0xFFFFFFFF, c.brightness);
        Calls fills = host.renderer.Drawn("DrawQuad2DFlat");
        ASSERT_EQ(2u, fills.size());
        EXPECT_EQ(std::string("DrawQuad2DFlat 0 0 40 30 ") + c.fill, fills[0]);
        EXPECT_EQ(std::string("DrawQuad2DFlat 40 0 40 30 ") + c.fill, fills[1]);
    }
}

TEST(ModuleDrawing, PictureNamesFollowTheirOwnSpelling) {
    struct Case {
        u32 type, origin;
        const char* typePicture;
        const char* originPicture;
    };
    // The picture names cannot be built from the names in the level files: the types ECM and
    // Movement use ECR and Motor, and origin 5 is spelt with ue where the level files have an
    // umlaut. Origin 0 has a picture too.
    const Case cases[] = {
        {kModuleECM, 5, "Module.ECR", "Module.OriginWuerfel5"},
        {kModuleMovement, 21, "Module.Motor", "Module.Origin2Striche"},
        {kModuleKV, 24, "Module.KV", "Module.OriginDreiecken"},
        {kModuleAim, 0, "Module.Aim", "Module.OriginUnknown"},
    };
    for (const Case& c : cases) {
        FakeWorldHost host;
        CModule module = MakeModule(c.type, c.origin, kColourRed, kColourRed, true);
        DrawModule(&module, &host.renderer, 0, 0, 0xFFFFFFFF, 1.0f);
        Calls pictures = host.renderer.Drawn("DrawImageSection Module.");
        ASSERT_EQ(2u, pictures.size());
        EXPECT_EQ(std::string("DrawImageSection ") + c.typePicture + " 0 0 FFFFFFFF -1 -1 -1", pictures[0]);
        EXPECT_EQ(std::string("DrawImageSection ") + c.originPicture + " 40 0 FFFFFFFF -1 -1 -1", pictures[1]);
    }
}

TEST(ModuleDrawing, TypesWithoutPictureAreLoggedAndTheRestIsDrawn) {
    // 15 and 16 are what the level names Defender and Base stand for, valid types that merely have
    // no picture. The last value has all bits set.
    for (u32 type : {15u, 16u, 18u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(type);
        FakeWorldHost host;
        CaptureMonitor monitor;
        CModule module = MakeModule(type, 2, kColourRed, kColourBlue, true);
        DrawModule(&module, &host.renderer, 0, 0, 0xFFFFFFFF, 1.0f);
        // The number is logged as signed, so the value with all bits set appears as -1.
        EXPECT_TRUE(Logged(monitor, "Unknown Module Type " + std::to_string(static_cast<int>(type))));
        EXPECT_EQ((Calls{"DrawImageSection Module.OriginHubschrauber 40 0 FFFFFFFF -1 -1 -1",
                         "DrawImageSection Deco.ModuleGlow 0 0 FFFFFFFF -1 -1 -1"}),
                  host.renderer.Drawn("DrawImageSection"));
        // Both fills are there, so a missing picture leaves its half coloured and not blank.
        EXPECT_EQ(2u, host.renderer.Drawn("DrawQuad2DFlat").size());
    }
}

TEST(ModuleDrawing, UnknownOriginIsLoggedAndTheTypePictureStays) {
    FakeWorldHost host;
    CaptureMonitor monitor;
    // 25 is one past the last origin with a picture, Dreiecken at 24.
    CModule module = MakeModule(kModuleRadar, 25, kColourRed, kColourBlue, true);
    DrawModule(&module, &host.renderer, 0, 0, 0xFFFFFFFF, 1.0f);
    EXPECT_TRUE(Logged(monitor, "Unknown Origin"));
    EXPECT_EQ((Calls{"DrawImageSection Module.Radar 0 0 FFFFFFFF -1 -1 -1",
                     "DrawImageSection Deco.ModuleGlow 0 0 FFFFFFFF -1 -1 -1"}),
              host.renderer.Drawn("DrawImageSection"));
}

TEST(ModuleDrawing, SwitchedOffModuleHasBlackPicturesOnItsColours) {
    FakeWorldHost host;
    CModule module = MakeModule(kModuleBomb, 7, kColourOrange, kColourPurple, false);
    // The picture colour passed in is red, yet the pictures come out black: for a module that is
    // switched off, the black replaces the caller's colour. The fills keep their full brightness.
    DrawModule(&module, &host.renderer, 0, 0, 0xFFFF0000, 1.0f);
    EXPECT_EQ((Calls{"DrawQuad2DFlat 0 0 40 30 FFFFC500", "DrawQuad2DFlat 40 0 40 30 FFC500C5"}),
              host.renderer.Drawn("DrawQuad2DFlat"));
    // The longer beginning leaves out the glow, whose name starts with Deco, so this test says
    // nothing about it.
    EXPECT_EQ((Calls{"DrawImageSection Module.Bomb 0 0 FF000000 -1 -1 -1",
                     "DrawImageSection Module.OriginNF 40 0 FF000000 -1 -1 -1"}),
              host.renderer.Drawn("DrawImageSection Module."));
}

TEST(ModuleDrawing, EmptySlotIsAPlainTileInTheGivenColour) {
    // Neither a brightness of 0 nor one of 1.4 may change the tile, as the given colour is used as
    // it stands.
    for (f32 brightness : {0.0f, 0.8f, 1.4f}) {
        FakeWorldHost host;
        CModule empty;
        empty.colour = kColourRed; // an empty record's fields are ignored
        DrawModule(&empty, &host.renderer, 130, 420, 0xFF203040, brightness);
        // With no pictures to draw, the blend preset goes from 1 straight to 4, and both halves
        // get the same fill.
        EXPECT_EQ((Calls{"SetBlendPreset 1", "SetTexture 0 null", "DrawQuad2DFlat 130 420 40 30 FF203040",
                         "DrawQuad2DFlat 170 420 40 30 FF203040", "SetBlendPreset 4",
                         "DrawImageSection Deco.ModuleGlow 130 420 FFFFFFFF -1 -1 -1"}),
                  host.renderer.drawn);
    }
}

} // namespace
