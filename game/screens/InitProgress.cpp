/*
 * Spreads the loading over frames: each Update builds one Dranth, and Render turns the number of
 * steps into a percentage. The step count is kept apart from the Dranth number because the numbers
 * have a gap.
 */
#include "InitProgress.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/TextFormatter.h"
#include "game/world/CockpitDrawing.h"

namespace {

const ClassRegistration registration("GSInitProgress", &GSInitProgress::Create);

const s32 kLastFirstGameDranth = 21, kBeforeSecondDranths = 50, kLastDranth = 70;

} // namespace

void GSInitProgress::Enter() {
    dranthNumber = 0;
    steps = 0;
    CStandardPage page(root);
    page.AddDecorations(kSmallDecorationsFirst);
    // Every button blank and disabled: clicks while loading make no sound.
    page.AddRow();
}

void GSInitProgress::Update(float) {
    ++steps;
    ++dranthNumber;
    BuildDranth(u32(dranthNumber));
    // The next increment then gives 51. So 21 steps cover 1 to 21 and 20 more cover 51 to 70,
    // which makes kDranthCount.
    if (dranthNumber == kLastFirstGameDranth) dranthNumber = kBeforeSecondDranths;
    if (dranthNumber == kLastDranth) RequestChange("GSMenu");
}

void GSInitProgress::BuildDranth(u32 number) { GetGameApp().dranthLoader.LoadDranth(number); }

void GSInitProgress::Render(IRenderer* renderer) {
    DrawCockpit(renderer, false, false);
    renderer->SetBlendPreset(kBlendAlphaTested);
    // Whole-number division rounds down: 20 steps give 2000 / 41 = 48, and 41 steps give exactly
    // 100.
    const u32 percent = u32(steps) * 100u / u32(kDranthCount);
    const std::string text = AddUnsigned(MakeFormatter("Approaching Morvane %1%%%"), percent).Str();
    renderer->DrawText(GetGameApp().GetFont("Font.Text"), 220, 305, text, 0xFF808080, 0.0f);
}
