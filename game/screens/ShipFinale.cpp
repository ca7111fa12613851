/*
 * Composes the closing text of a game and scrolls it until the game is over. SetUp builds the text
 * from the mode, the rover and the settings and wraps it into lines; Update then moves the scroll
 * position towards its end, and Render turns that same position into visible rows. Composing also
 * writes the unlock settings, so a second run with the same settings can give a different text. At
 * the end Update queues the next screen and resets the game data. Emptying the ship's buttons is a
 * separate step that shares no state with the scrolling.
 */
#include "ShipFinale.h"
#include "GameApp.h"
#include "ModuleButton.h"
#include "ScrollingText.h"
#include "WrapText.h"
#include "game/world/Rover.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/TextFormatter.h"

namespace {

const char* const kStory =
    "Finally! After the destruction of the alien base Morvane is yours for the taking.\n"
    "\nAll the ancient hulks, no longer protected by the saucers, just wait for you to be looted. All the years of "
    "hard work are paying off now. Your only worry left: "
    "How to spend all that money?"
    "\n\n\nCongratulations!\n\nYou have beaten Morvane Dranth!";
const char* const kBonus1 = "\n\nYou have unlocked Bonus #1. Start a new game for it to activate.";
const char* const kBonus3 = "\n\nYou have unlocked Bonus #3. Start a new game for it to activate.";
const char* const kBonus4 = "\n\nYou have unlocked Bonus #4. Start a new game for it to activate.";
const char* const kAllItems = "\n\nYou collected all bonus items!\nCompletely Awesome!";
const char* const kSomeItems = "\n\nYou collected %1% of 100 bonus items.";
const char* const kRaided = "\n\nYou have completely raided this game! Well done!";

const u32 kAllBonusItems = 100;
const f32 kScrollSpeed = 10.0f;
// Long enough for an items paragraph to scroll through the window and be read.
const f32 kItemsParagraphScroll = 220.0f;

// Writes the setting as 1 when it reads 0; true when it did.
bool Unlock(CRegistry& settings, const char* key) {
    // A setting that is already nonzero is left as it is, so the paragraph for an unlock appears
    // in one finale only.
    if (settings.GetInt(key) != 0) return false;
    settings.SetInt(key, 1);
    return true;
}

} // namespace

void CShipFinale::Compose(u32 mode, const CRover* rover, CRegistry& settings) {
    text.clear();
    scroll = 20.0f;
    scrollEnd = 450.0f;
    if (mode != kModeBonusHunt) text = kStory;
    // The first unlock goes before the mode. While this setting still reads 0, none of the
    // branches below run, so a Bonus Hunt then tells neither its item count nor Bonus #4.
    if (Unlock(settings, "UnlockedBonus1")) {
        text += kBonus1;
        scrollEnd += 50.0f;
    } else if (mode == kModeBonusHunt) {
        // Without a rover the count is 0, and the text says that 0 of 100 items were collected.
        const u32 count = rover ? rover->CountFoundBonusItems() : 0;
        // Replaces the 450 instead of adding to it, because the story is absent here. The end
        // becomes 50 + 220 = 270, or 330 when Bonus #4 is unlocked as well.
        scrollEnd = 50.0f;
        if (count == kAllBonusItems) {
            text += kAllItems;
            scrollEnd += kItemsParagraphScroll;
            if (Unlock(settings, "UnlockedBonus4")) {
                text += kBonus4;
                scrollEnd += 60.0f;
            }
        } else {
            text += AddInt(MakeFormatter(kSomeItems), static_cast<s32>(count)).Str();
            scrollEnd += kItemsParagraphScroll;
        }
    } else if (mode == kModeSecondDranth) {
        if (Unlock(settings, "UnlockedBonus3")) {
            text += kBonus3;
            scrollEnd += 60.0f;
        }
    } else if (mode == kModeClassicBoosted || mode == kModeSecondDranthBoosted) {
        text += kRaided;
        scrollEnd += 60.0f;
    }
}

void CShipFinale::SetUp() {
    CGameApp& app = GetGameApp();
    Compose(app.gameData.gameMode, app.gameData.rover, app.settings);
    // The left edge of 60 is also the x at which Render draws, and the lines wrap at a width of
    // 580 - 60 = 520.
    RECT box = {60, 140, 580, 340};
    WrapText(app.GetFont("Font.Text"), text, box, lines);
}

bool CShipFinale::Update(f32 seconds) {
    // Keeps the event from being posted and the game from being reset a second time when calls go
    // on after the end.
    if (ended) return true;
    // At a speed of 10 the plain story, from 20 to 450, takes 43 seconds.
    scroll += kScrollSpeed * seconds;
    if (scroll < scrollEnd) return false;
    // The score is read and written into the event's text before Reset runs, so the name entry
    // does not depend on game data that has been reset.
    const s32 score = GetCurrentScore();
    const std::string next = IsHighScore(score)
                                 ? AddUnsigned(MakeFormatter("GSEnterName( Score=%1% )"), static_cast<u32>(score)).Str()
                                 : std::string("GSMenu");
    GetGlobalQueue()->PostEvent("App.ChangeState", next, 0, 0, 0, 0);
    GetGameApp().gameData.Reset();
    ended = true;
    return true;
}

void CShipFinale::Render(IRenderer* renderer) const {
    IFont* font = GetGameApp().GetFont("Font.Text");
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    for (const ScrollRow& row : VisibleScrollRows(scroll, lines.size())) {
        u32 alpha = 0xFF;
        // 255 / 18 in single precision, as the fade has always been computed.
        const f32 step = static_cast<f32>(row.offset) * 14.166667f;
        // The top and bottom rows share the step in opposite directions, so one fades out as the
        // other fades in. At offset 6 the step is 85, which gives the top row alpha 170 and the
        // bottom row 85. Offsets beyond 18 would take the result out of the range 0 to 255.
        if (row.row == 0) alpha = static_cast<u32>(255.0f - step);
        if (row.row == kScrollRows - 1) alpha = static_cast<u32>(step);
        renderer->DrawText(font, 60, row.y, lines[row.line], (alpha << 24) | 0x00FFFFFF, 0.0f);
    }
}

// Null entries are passed over, so a page need not have all of its buttons.
void EmptyShipPage(CModuleButton* const (&menu)[4], CModuleButton* const (&slots)[6],
                   CModuleButton* const (&arrows)[2]) {
    for (CModuleButton* button : menu) {
        if (!button) continue;
        button->icon.clear();
        button->Enable(false);
    }
    for (CModuleButton* button : slots) {
        if (!button) continue;
        // Empties only the button's own copy. The rover keeps its modules, and
        // RefreshModuleButtons would bring them back into view.
        button->module.type = kModuleNone;
        button->icon.clear();
    }
    for (CModuleButton* button : arrows) {
        if (!button) continue;
        button->icon.clear();
        button->Enable(false);
    }
}
