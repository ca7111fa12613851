// The cockpit frame: the module panel, the six screen frames with their content, the
// rover's screen effects (rolls, static, hit flashes) and the glow over the glass.
#include "CockpitDrawing.h"
#include "CockpitScreens.h"
#include "GameData.h"
#include "GameRand.h"
#include "Rover.h"
#include "SectionDrawing.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"

namespace {

const s32 kScreens = 6;
const s32 kScreenWidth = 100;
const s32 kScreenHeight = 80;
const s32 kScreenTop = 5;

s32 ScreenLeft(s32 i) { return 106 * i + 5; }

// White with alpha in the top byte. Built unsigned: the alpha words of the fades are
// formed from negative steps, which must not go through a signed shift.
u32 WhiteWithAlpha(s32 alpha) {
    u32 a = static_cast<u32>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha);
    return 0x00FFFFFFu | (a << 24);
}

// A random 100 x 80 window of the noise picture, randomly mirrored: four draws of the
// random generator per window.
void DrawStatic(IRenderer* renderer, s32 i, u32 colour) {
    CImageSection section = WorldHost().Section("Screen.Static");
    section.x += GameRand() % 20;
    section.y += GameRand() % 20;
    section.width = kScreenWidth;
    section.height = kScreenHeight;
    section.ComputeTexCoords();
    if (GameRand() % 2 == 1) section.flags |= 4;
    if (GameRand() % 2 == 1) section.flags |= 8;
    renderer->DrawImageSection(ScreenLeft(i), kScreenTop, &section, colour, -1, -1, -1, 0.0f);
}

void DrawContent(IRenderer* renderer, CCockpitScreen* screen, s32 x, s32 y) {
    if (screen)
        screen->Render(renderer, x, y);
    else
        DrawSection(renderer, "Screen.Testbild", x, y);
}

// Whether screen i rolls, and by how much: while a start-up or shutdown roll runs past its
// first two seconds and the screen's offset is not yet 0. The shutdown test wins.
bool RollOf(const CRover& rover, s32 i, s32& roll) {
    bool rolls = false;
    if (rover.startupRolling && rover.rollTimer >= 2.0f) {
        rolls = rover.rollOffsets[i] != 0.0f;
        roll = static_cast<s32>(rover.rollOffsets[i]);
    }
    if (rover.shutdownRolling && rover.rollTimer >= 2.0f) {
        rolls = rover.rollOffsets[i] != 0.0f;
        roll = static_cast<s32>(rover.rollOffsets[i]);
    }
    return rolls;
}

void DrawScreen(IRenderer* renderer, const CRover* rover, s32 i, bool showScreens) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    DrawSection(renderer, "Ship.ScreenGUI", 106 * i, 0);
    s32 roll = 0;
    bool rolls = rover && RollOf(*rover, i, roll);

    RenderViewport saved;
    renderer->GetViewport(&saved);
    RenderViewport clip = saved;
    clip.x = ScreenLeft(i);
    clip.y = kScreenTop;
    clip.width = kScreenWidth;
    clip.height = kScreenHeight;
    renderer->SetViewport(&clip);

    CCockpitScreen* screen = rover && showScreens ? rover->screens[i] : nullptr;
    s32 x = ScreenLeft(i);
    if (!rolls) {
        DrawContent(renderer, screen, x, kScreenTop);
    } else {
        // The picture wraps round vertically: the part that left at the bottom comes in
        // at the top (the remainder keeps the sign of the offset).
        s32 r = roll % kScreenHeight;
        DrawContent(renderer, screen, x, r - 75);
        DrawContent(renderer, screen, x, r + 5);
    }
    renderer->SetViewport(&saved);
}

void DrawOverlays(IRenderer* renderer, const CRover& rover) {
    if (rover.startupFlag) {
        f32 t = rover.rollTimer;
        bool opaque = (rover.startupRolling && t < 2.0f) || (rover.shutdownRolling && t >= 3.0f) ||
                      (rover.liftingOff && t >= 3.0f);
        if (opaque) {
            renderer->SetBlendPreset(kBlendOpaqueTextured);
            for (s32 i = 0; i < kScreens; ++i) DrawStatic(renderer, i, kWhite);
        }
        if (t >= 2.0f && t < 3.0f && (rover.startupRolling || rover.shutdownRolling)) {
            // Fading out over the second after start-up, in before shutdown.
            if (rover.startupRolling) {
                s32 alpha = -static_cast<s32>((t - 2.0f) * 255.0f - 255.0f);
                renderer->SetBlendPreset(kBlendAlphaBlended);
                for (s32 i = 0; i < kScreens; ++i) DrawStatic(renderer, i, WhiteWithAlpha(alpha));
            }
            if (rover.shutdownRolling) {
                s32 alpha = -static_cast<s32>((t - 2.0f) * -255.0f);
                renderer->SetBlendPreset(kBlendAlphaBlended);
                for (s32 i = 0; i < kScreens; ++i) DrawStatic(renderer, i, WhiteWithAlpha(alpha));
            }
        }
    }
    bool presetSet = false;
    for (s32 i = 0; i < kScreens; ++i) {
        if (!(rover.screenFlashes[i] > 0.0f)) continue;
        if (!presetSet) renderer->SetBlendPreset(kBlendAlphaBlended);
        presetSet = true;
        DrawStatic(renderer, i, WhiteWithAlpha(static_cast<s32>(rover.screenFlashes[i] * 255.0f)));
    }
}

struct Glass {
    s32 x, y, flags; // flags -1: the section's own
};

const Glass kShatteredGlass[kScreens] = {{5, 5, -1}, {121, 15, 8}, {242, 22, 3}, {361, 8, 2}, {452, 20, 4}, {572, 16, 12}};

} // namespace

void DrawCockpit(IRenderer* renderer, bool showScreens, bool shattered) {
    const CRover* rover = GameData().rover;
    renderer->SetBlendPreset(kBlendAlphaTested);
    DrawSection(renderer, "Ship.ModuleGUI1", 0, 374);
    DrawSection(renderer, "Ship.ModuleGUI2", 256, 374);
    DrawSection(renderer, "Ship.ModuleGUI3", 512, 374);
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    DrawSection(renderer, "Ship.LeftRightButton", 260, 370);
    DrawSection(renderer, "Ship.LeftRightButton", 332, 370);

    if (shattered) {
        renderer->SetBlendPreset(kBlendOpaqueTextured);
        for (s32 i = 0; i < kScreens; ++i) DrawSection(renderer, "Ship.ScreenGUI", 106 * i, 0);
        renderer->SetBlendPreset(kBlendAlphaTestedBlended);
        CImageSection glass = WorldHost().Section("Deco.ShatteredGlass");
        for (const Glass& piece : kShatteredGlass)
            renderer->DrawImageSection(piece.x, piece.y, &glass, kWhite, -1, -1, piece.flags, 0.0f);
    } else {
        for (s32 i = 0; i < kScreens; ++i) DrawScreen(renderer, rover, i, showScreens);
    }

    if (rover) DrawOverlays(renderer, *rover);

    renderer->SetBlendPreset(kBlendAlphaBlended);
    for (s32 i = 0; i < kScreens; ++i) DrawSection(renderer, "Deco.ScreenGlow", ScreenLeft(i), kScreenTop);
}
