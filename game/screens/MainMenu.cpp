/*
 * One table drives the menu: each entry pairs a button's icon and face with its click handler and
 * tooltip, and Enter walks it twice, first to set up the row's buttons and then to attach the
 * tooltips. The handlers do no work of their own but request another screen or a shutdown. Render
 * draws the cockpit, title and version directly each frame, while the credits and buttons are
 * added to the page once in Enter.
 */
#include "MainMenu.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "game/world/CockpitDrawing.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/gui/Label.h"

namespace {

const ClassRegistration registration("GSMenu", &GSMenu::Create);

const char* const kCredits[] = {
    "Design, code and pictures: the Morvane Dranth team",
    "Built on the Quellax framework",
    "Music \"Zephrine\" composed for the game",
    "Thanks to everyone who tested the Dranths",
};
// Tops of the credit lines, matched to kCredits by index; a new line needs an entry in both arrays
// and a higher count in Enter's loop.
const s32 kCreditRows[] = {245, 265, 295, 315};

struct MenuEntry {
    const char* icon;
    u32 face;
    void (GSMenu::*onClick)(const GUINotify&);
    const char* tooltip;
};

// Entry order is button order: entry 0 goes to row button 0. The array is sized by kRowButtons, so
// raising that without adding entries would leave null strings and a null handler.
const MenuEntry kMenu[kRowButtons] = {
    {"Icon.Play", kFaceGreen, &GSMenu::OnNewGame, "Start New Game"},
    {"Icon.LoadGame", kFaceOchre, &GSMenu::OnLoadGame, "Continue Saved Game"},
    {"Module.OriginUnknown", kFaceOchre, &GSMenu::OnHowToPlay, "How to Play"},
    {"Icon.Brisco", kFaceOchre, &GSMenu::OnHallOfFame, "Hall of Fame"},
    {"Icon.Config", kFaceOchre, &GSMenu::OnConfiguration, "Configuration"},
    {"Icon.Exit", kFaceRed, &GSMenu::OnQuit, "Quit Morvane Dranth"},
};

} // namespace

void GSMenu::Enter() {
    CGameApp& app = GetGameApp();
    app.SetMouseCursor(app.GetImageSection("ArrowPointer"), POINT{0, 0}, 0xFFFFFFFF);
    CStandardPage page(root);
    for (int line = 0; line < 4; ++line)
        page.AddLabel(100, kCreditRows[line], 440, 20, ALIGN_LEFT | ALIGN_RIGHT, kCredits[line], 0xFF808080);
    page.AddRow();
    for (int index = 0; index < kRowButtons; ++index)
        page.Serve(index, kMenu[index].icon, kMenu[index].face, NotifyHandler(this, kMenu[index].onClick));
    page.AddDecorations(kLargeDecorationsFirst);
    // A game still running (the pause menu's quit, game over) ends here, music and all.
    app.gameData.Reset();
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    for (int index = 0; index < kRowButtons; ++index) page.AddTooltip(page.Row(index), kMenu[index].tooltip);
}

void GSMenu::Render(IRenderer* renderer) {
    CGameApp& app = GetGameApp();
    DrawCockpit(renderer, false, false);
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    const char* const titles[] = {"Title.1", "Title.2", "Title.3"};
    // The three title pictures join edge to edge at 256 pixels apiece, with left edges at 23, 279
    // and 535.
    for (int part = 0; part < 3; ++part) {
        const CImageSection section = app.GetImageSection(titles[part]);
        renderer->DrawImageSection(23 + 256 * part, 150, &section, 0xFFFFFFFF, -1, -1, -1, 0.0f);
    }
    renderer->SetBlendPreset(kBlendAlphaTested);
    renderer->DrawText(app.GetFont("Font.Text"), 595, 355, "V1.0", 0xFF404040, 0.0f);
}

void GSMenu::Update(float) {
    if (EscapePressed()) RequestShutDown();
}
