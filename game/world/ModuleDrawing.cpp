// A module tile: two coloured halves with the type and origin pictures, and the glow.
#include "ModuleDrawing.h"
#include "Module.h"
#include "ScoresAndNames.h"
#include "SectionDrawing.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/Palette.h"

namespace {

// It is also the offset of the right half, so the halves meet without a gap: a tile at x = 100
// fills 100 to 139 and 140 to 179.
const s32 kHalfWidth = 40;
const s32 kHeight = 30;

// By ModuleType; types 15 (Defender) and 16 (Base) are never shown as a tile of their own.
const char* const kTypePictures[kModuleTypeLast + 1] = {
    nullptr,          "Module.Laser",   "Module.Shield", "Module.Generator", "Module.Battery",
    "Module.Radar",   "Module.ECR",     "Module.Motor",  "Module.Bomb",      "Module.Frog",
    "Module.Mapper",  "Module.Freezer", "Module.Turner", "Module.Walkman",   "Module.Aim",
    nullptr,          nullptr,          "Module.KV",
};

// By ModuleOrigin.
const char* const kOriginPictures[kModuleOriginLast + 1] = {
    "Module.OriginUnknown",     "Module.OriginShip",    "Module.OriginHubschrauber", "Module.OriginMonster",
    "Module.OriginDoppelpfeil", "Module.OriginWuerfel5", "Module.OriginHaken",       "Module.OriginNF",
    "Module.OriginProzent",     "Module.OriginFussili", "Module.OriginSanduhr",      "Module.OriginShield",
    "Module.OriginAncients",    "Module.OriginBaum",    "Module.OriginIOI",          "Module.OriginX",
    "Module.OriginKey",         "Module.OriginAuto",    "Module.OriginBlatt",        "Module.OriginIXI",
    "Module.OriginDreizack",    "Module.Origin2Striche", "Module.OriginUhr",         "Module.OriginElefant",
    "Module.OriginDreiecken",
};

// The fill takes the blend preset and texture that are current, so the caller sets both first.
void DrawFill(IRenderer* renderer, s32 x, s32 y, u32 colour) {
    renderer->DrawQuad2DFlat(x, y, kHalfWidth, kHeight, colour, colour, colour, colour, 0.0f);
}

} // namespace

void DrawModule(const CModule* module, IRenderer* renderer, s32 x, s32 y, u32 colour, f32 brightness) {
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    // The fills are plain colour, so a texture left over from earlier drawing must be off before
    // the first one.
    renderer->SetTexture(0, nullptr);
    // Null and empty share one path, which uses colour as given: brightness has no effect here.
    if (!module || module->IsEmpty()) {
        DrawFill(renderer, x, y, colour);
        DrawFill(renderer, x + kHalfWidth, y, colour);
        renderer->SetBlendPreset(kBlendAlphaBlended);
        DrawSection(renderer, "Deco.ModuleGlow", x, y);
        return;
    }
    // A negative brightness would wrap round as a percentage; it reads as black.
    s32 percent = static_cast<s32>(brightness * 100.0f);
    // The fraction is cut off: 0.5 gives 50, 0.999 gives 99 and -0.2 gives 0.
    u32 scale = percent > 0 ? static_cast<u32>(percent) : 0;
    DrawFill(renderer, x, y, ScaleColour(GetModuleColour(module->colour), scale));
    DrawFill(renderer, x + kHalfWidth, y, ScaleColour(GetModuleColour(module->originColour), scale));

    // Only an active module's pictures take the caller's colour; an inactive one shows them in
    // black over the same fills.
    u32 pictureColour = module->active ? colour : 0xFF000000;
    renderer->SetBlendPreset(kBlendAlphaTested);
    // The range is tested before the table is read. Types 15 and 16 pass that test but have a null
    // entry, so they end in the same log line as a type that is too large.
    const char* typePicture = module->type <= kModuleTypeLast ? kTypePictures[module->type] : nullptr;
    if (typePicture)
        DrawSection(renderer, typePicture, x, y, pictureColour);
    else
        LogError("Unknown Module Type %d", static_cast<int>(module->type));
    // A bad origin costs only its own picture; the fills, the type picture and the glow are still
    // drawn.
    if (module->origin <= kModuleOriginLast)
        DrawSection(renderer, kOriginPictures[module->origin], x + kHalfWidth, y, pictureColour);
    else
        LogError("Unknown Origin");
    // The glow goes last because it lies over both pictures, and one section drawn at x covers the
    // whole tile.
    renderer->SetBlendPreset(kBlendAlphaBlended);
    DrawSection(renderer, "Deco.ModuleGlow", x, y);
}
