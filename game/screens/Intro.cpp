/*
 * Runs the story scroll and the start of a new game as one sequence driven by Update. The scroll
 * advances with time until a mode button, Escape or the story's end sets closing; from then on the
 * shutter moves too. When it is shut, StartGame sets up the game and the change to the cockpit is
 * requested. Render draws from the same scroll and shutter values, and the mode member carries the
 * choice from the click to the start.
 */
#include "Intro.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "WrapText.h"
#include "ScreenStyles.h"
#include "ScrollingText.h"
#include "game/world/CockpitDrawing.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/graphics/Palette.h"

namespace {

const ClassRegistration registration("GSIntro", &GSIntro::Create);

const f32 kScrollSpeed = 10.0f;
// The scroll starts at 20 and gains 10 a second, so an untouched story ends after (800 - 20) / 10
// = 78 seconds.
const f32 kStoryEnd = 800.0f;

// Joined without separators, so the line breaks between the parts have to be in the texts
// themselves.
const char* const kStoryParts[] = {
    "Morvane Dranth\n\nLegends are told that there is a planet out there that was used as an arena for new "
    "technology testing grounds. The ancient people would use so called 'Hulks' to test out technologies put in "
    "small modules.\n",
    "\nFor years scavengers like you have scoured the galaxy for Morvane. And just now you get a message from "
    "Tobrek, your science analysation droid:\n",
    "\nPOWERFUL RADIATION FLUX DETECTED:\nCOORDINATES 45:90 RELATIVE AZIMUTH AND ELEVATION\n",
    "\n\"Any ideas what it might be?\"\n",
    "\nNEGATIVE. CHARTS INDICATE EMPTY SPACE FROM HERE TO STAR SYSTEM 583.\n\n",
    "\nCould it be you just stumbled upon the legendary planet?\n",
    "\nWhile you steer your main ship into a stable orbit you order Tobrek to prepare the rover.\n",
    "\nSURFACE ROVER READY FOR DESCENT.\n",
    "\n\"What about the Kar-Vex robot?\"\n",
    "\nKQ ROBOT EQUIPPED AND ON-BOARD.\n",
    "\nThere's no time to lose. Morvane Dranth, the greatest treasure trove of technology in the galaxy is "
    "waiting...",
};

// Ties a row button to the setting that unlocks it. Enter uses the table index as the row index,
// so the order of the entries is the order of the buttons.
struct ModeEntry {
    const char* setting;
    const char* icon;
    const char* tooltip;
    void (GSIntro::*onClick)(const GUINotify&);
};

// Row buttons 1 to 5.
const ModeEntry kModes[GSIntro::kModeButtons] = {
    {"UnlockedBonus4", "Icon.Play", "Classic Boosted", &GSIntro::OnClassicBoosted},
    {"UnlockedBonus4", "Icon.Play", "The Second Dranth Boosted", &GSIntro::OnSecondDranthBoosted},
    {"UnlockedBonus3", "Module.KV", "Bonus Hunt", &GSIntro::OnBonusHunt},
    {"UnlockedBonus2", "Icon.Play", "The Second Dranth", &GSIntro::OnSecondDranth},
    {"UnlockedBonus1", "Module.Freezer", "Saucer Attack", &GSIntro::OnSaucerArena},
};
// The order the tooltips join the page: Skip, then rows 4, 5, 3, 2, 1.
const int kTooltipOrder[] = {3, 4, 2, 1, 0};

// Without a sound object the shutter closes silently.
void PlayShutter() {
    CGameApp& app = GetGameApp();
    if (ISound* sound = app.GetSound()) sound->Play(app.GetSoundAsset("Shutter.Close"), 0);
}

} // namespace

std::string GSIntro::Story() {
    std::string story;
    for (const char* part : kStoryParts) story += part;
    return story;
}

void GSIntro::Enter() {
    CGameApp& app = GetGameApp();
    // Escape and the story's end keep this value, so both start the same mode as Skip.
    mode = kModeClassic;
    closing = false;
    shutter = 0.0f;
    scroll = 20.0f;
    CStandardPage page(root);
    page.AddRow();
    for (int index = 0; index < kModeButtons; ++index) {
        modeButtons[index] = page.Row(index);
        // A locked mode's button stays as AddRow made it, without icon or handler. Its pointer is
        // stored all the same, because the tooltips and Choose go through the whole array.
        if (app.settings.GetInt(kModes[index].setting) != 0)
            page.Serve(index, kModes[index].icon, kFaceGreen, NotifyHandler(this, kModes[index].onClick));
    }
    skipButton = page.Serve(5, "Icon.Back", kFaceGreen, NotifyHandler(this, &GSIntro::OnClassic));
    page.AddDecorations(kLargeDecorationsFirst);
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    page.AddTooltip(skipButton, "Skip Intro");
    for (int index : kTooltipOrder) page.AddTooltip(modeButtons[index], kModes[index].tooltip);
    // The wrap width is 580 - 60 = 520 pixels. Render draws at x 60, the box's left edge, so the
    // two belong together.
    RECT box = {60, 140, 580, 340};
    WrapText(app.GetFont("Font.Text"), Story(), box, storyLines);
}

// All six buttons are disabled first, so a second click cannot change the mode or replay the sound
// while the shutter moves.
void GSIntro::Choose(u32 chosen) {
    for (CModuleButton* button : modeButtons) button->Enable(false);
    skipButton->Enable(false);
    closing = true;
    mode = chosen;
    PlayShutter();
}

void GSIntro::Close() {
    closing = true;
    skipButton->Enable(false);
    PlayShutter();
}

void GSIntro::Update(float seconds) {
    // The closing test keeps a repeated Escape from playing the sound again; the same holds for
    // the story's end below, which stays reached in later frames.
    if (EscapePressed() && !closing) Close();
    scroll += kScrollSpeed * seconds;
    if (scroll >= kStoryEnd && !closing) Close();
    if (!closing) return;
    // Once shut the game starts in this frame; the change follows at the frame's end, so a
    // later frame must not start a second one.
    if (shutter >= kShutterClosed) return;
    shutter += kShutterSpeed * seconds;
    if (shutter >= kShutterClosed) {
        // Runs in the one frame in which the shutter crosses kShutterClosed, before the cockpit is
        // requested, so that screen finds the new game in place.
        StartGame(mode);
        RequestChange("GSGame");
    }
}

void GSIntro::StartGame(u32 chosen) { GetGameApp().gameData.NewGame(chosen); }

void GSIntro::Render(IRenderer* renderer) {
    CGameApp& app = GetGameApp();
    IFont* font = app.GetFont("Font.Text");
    renderer->SetBlendPreset(kBlendAlphaTested);
    // Each row's line is used as an index into storyLines, which is why the line count is passed
    // in.
    for (const ScrollRow& row : VisibleScrollRows(scroll, storyLines.size())) {
        // 5.5555553 is 100 / 18 in single precision: the fade in percent.
        const u32 percent = static_cast<u32>(static_cast<f32>(row.offset) * 5.5555553f);
        u32 colour = 0xFFFFFFFF;
        // The top row fades out while the bottom row fades in. At offset 0 they are scaled by 100
        // and 0; at offset 10 the percentage is cut to 55, which gives 45 and 55.
        if (row.row == 0) colour = ScaleColour(colour, 100 - percent);
        if (row.row == kScrollRows - 1) colour = ScaleColour(colour, percent);
        renderer->DrawText(font, 60, row.y, storyLines[row.line], colour, 0.0f);
    }
    if (closing) {
        renderer->SetBlendPreset(kBlendOpaqueTextured);
        renderer->SetState(kStateLighting, 1, 0);
        const s32 s = static_cast<s32>(shutter);
        const CImageSection bottom = app.GetImageSection("Shutter.Bottom");
        const CImageSection top = app.GetImageSection("Shutter.Top");
        // Three columns, at x 0, 256 and 512, span the 640 pixels. The upper pair of strips moves
        // down and the lower pair up by s: at s = 100 they are at y -156 and -28, and at 380 and
        // 508.
        for (s32 x = 0; x < 640; x += 256) {
            renderer->DrawImageSection(x, s - 256, &bottom, 0xFFFFFFFF, -1, -1, -1, 0.0f);
            renderer->DrawImageSection(x, s - 128, &top, 0xFFFFFFFF, -1, -1, -1, 0.0f);
            renderer->DrawImageSection(x, 480 - s, &bottom, 0xFFFFFFFF, -1, -1, -1, 0.0f);
            renderer->DrawImageSection(x, 608 - s, &top, 0xFFFFFFFF, -1, -1, -1, 0.0f);
        }
    }
    // Comes last so that the frame covers both the story text and the shutter.
    DrawCockpit(renderer, false, false);
}
