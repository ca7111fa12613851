/*
 * Lists the saved games and loads the selected one. Enter reads the save files into entries and
 * fills the list box from them; OnSelect shows the description and enables the Load button. OnLoad
 * reads the game at once, then sets loading, which switches Update from watching Escape to moving
 * the shutter. The ship is requested when the shutter has closed.
 */
#include "LoadScreen.h"
#include "GameApp.h"
#include "SaveListPage.h"
#include "ScreenStyles.h"
#include "StandardPage.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/ISound.h"
#include "quellax/core/Log.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListBox.h"

namespace {

const ClassRegistration registration("GSLoadGame", &GSLoadGame::Create);

const int kBackButton = 5;

} // namespace

void GSLoadGame::Enter() {
    CGameApp& app = GetGameApp();
    // OnSelect uses a list row as an index into this vector, so the list has to keep its order and
    // length.
    entries = ListSaveFiles(app.saveFolder, SaveDetail::kWithMode);
    loading = false;
    shutter = 0.0f;

    CStandardPage page(root);
    promptLabel = AddSaveText(page, 140, 30, "Select a saved game and push the Load Game button:");
    list = AddSaveList(page, NotifyHandler(this, &GSLoadGame::OnSelect));
    infoLabel = AddSaveText(page, 280, 110, std::string());
    FillSaveList(list, entries);

    page.AddRow();
    page.Serve(kBackButton, "Icon.Back", kFaceGreen, NotifyHandler(this, &GSLoadGame::OnBack));
    page.AddDecorations(kLargeDecorationsFirst);
    // The first decoration serves as the Load button, so AddDecorations has to run before it is
    // fetched.
    loadButton = page.Decoration(0);
    ServeButton(loadButton, "Icon.LoadGame", kFaceBlank, NotifyHandler(this, &GSLoadGame::OnLoad));
    // Nothing is selected yet; OnSelect enables it.
    loadButton->Enable(false);
    page.AddTooltip(loadButton, "Load selected Game");
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    page.AddTooltip(page.Row(kBackButton), "Back to Main Menu");
}

void GSLoadGame::OnSelect(const GUINotify& notification) {
    const s32 row = static_cast<s32>(notification.p1);
    // The sign is tested before the cast, which would turn -1 into a huge index. With three
    // entries, rows 0 to 2 are accepted, while -1 and 3 clear the text and disable the button.
    const bool chosen = row >= 0 && static_cast<size_t>(row) < entries.size();
    infoLabel->SetCaption(chosen ? entries[row].description : std::string());
    loadButton->Enable(chosen);
}

void GSLoadGame::OnLoad(const GUINotify&) {
    if (loading) return;
    const s32 row = list->GetSelected();
    if (row < 0) return;
    CGameApp& app = GetGameApp();
    // The list shows names without their ending, so it is put back to get the file name.
    const std::string file = list->GetItemText(static_cast<u32>(row)) + ".Save";
    if (!app.gameData.LoadGame(file)) {
        // The screen stays as it was; the log says why nothing happened.
        LogWarning("The save game \"%s\" could not be loaded", file.c_str());
        return;
    }
    // Set only after a successful load, so a failed one leaves the list usable for another try.
    loading = true;
    list->SetVisible(false);
    infoLabel->SetVisible(false);
    promptLabel->SetVisible(false);
    loadButton->Enable(false);
    if (ISound* sound = app.GetSound()) sound->Play(app.GetSoundAsset("Shutter.Close"), 0);
}

void GSLoadGame::OnBack(const GUINotify&) { RequestChange("GSMenu"); }

void GSLoadGame::Update(float seconds) {
    if (!loading) {
        if (EscapePressed()) RequestChange("GSMenu");
        return;
    }
    // Scaled by the frame time, so closing takes equally long at any frame rate.
    shutter += seconds * kShutterSpeed;
    if (shutter >= kShutterClosed) RequestChange("GSShip");
}

void GSLoadGame::Render(IRenderer* renderer) {
    if (loading) {
        renderer->SetBlendPreset(kBlendOpaqueTextured);
        renderer->SetState(kStateLighting, kValueOff, 0);
        DrawShutterHalves(renderer, shutter);
    }
    CScreenState::Render(renderer);
}
