/*
 * Shows the end of a lost game and hands its score on. Enter builds the page and stores the result
 * text, which Render draws over the cockpit in later frames. The handler behind Back compares the
 * current score with the high scores and picks the next screen, while Escape in Update skips that
 * comparison. Exit clears the game data, so whatever needs the score has to read it before then.
 */
#include "GameOver.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "game/world/CockpitDrawing.h"
#include "game/world/Rover.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/TextFormatter.h"

namespace {

const ClassRegistration registration("GSGameOver", &GSGameOver::Create);

} // namespace

// The four exploration modes report the rover's score, the other two the current score:
// kModeSaucerArena with currentScore 7 gives "You reached Arena #7." whatever roverScore is.
std::string GSGameOver::ResultLine(u32 mode, s32 roverScore, s32 currentScore) {
    switch (mode) {
    case kModeClassic:
    case kModeSecondDranth:
    case kModeClassicBoosted:
    case kModeSecondDranthBoosted:
        return AddUnsigned(MakeFormatter("You earned %1% Kilocredits."), static_cast<u32>(roverScore)).Str();
    case kModeSaucerArena:
        return AddUnsigned(MakeFormatter("You reached Arena #%1%."), static_cast<u32>(currentScore)).Str();
    case kModeBonusHunt:
        return AddUnsigned(MakeFormatter("You collected %1% of 100 Bonus Items."), static_cast<u32>(currentScore)).Str();
    default:
        return std::string();
    }
}

void GSGameOver::Enter() {
    CGameApp& app = GetGameApp();
    app.SetMouseCursor(app.GetImageSection("ArrowPointer"), POINT{0, 0}, 0xFFFFFFFF);
    CStandardPage page(root);
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    CRover* rover = app.gameData.rover;
    // The cockpit's module displays show an empty rover.
    if (rover)
        for (u32 slot = 0; slot < 6; ++slot) rover->RemoveModule(slot);
    page.AddRow();
    CModuleButton* back = page.Serve(5, "Icon.Back", kFaceRed, NotifyHandler(this, &GSGameOver::OnContinue));
    page.AddDecorations(kSmallDecorationsFirst);
    page.AddTooltip(back, "Back to Main Menu");
    // The text is built once here and kept, so Render does not depend on the game data. Without a
    // rover the score counts as 0.
    result = ResultLine(app.gameData.gameMode, rover ? rover->score : 0, GetCurrentScore());
}

void GSGameOver::Exit() {
    GetGameApp().gameData.Reset();
    CScreenState::Exit();
}

void GSGameOver::Update(float) {
    if (EscapePressed()) RequestChange("GSMenu");
}

void GSGameOver::OnContinue(const GUINotify&) {
    const s32 score = GetCurrentScore();
    // The score travels inside the request string, for example "GSEnterName( Score=4200 )",
    // because Exit resets the game data it came from.
    if (IsHighScore(score))
        RequestChange(AddUnsigned(MakeFormatter("GSEnterName( Score=%1% )"), static_cast<u32>(score)).Str());
    else
        RequestChange("GSMenu");
}

void GSGameOver::Render(IRenderer* renderer) {
    CGameApp& app = GetGameApp();
    DrawCockpit(renderer, false, true);
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    const CImageSection left = app.GetImageSection("GameOver.1");
    const CImageSection right = app.GetImageSection("GameOver.2");
    renderer->DrawImageSection(116, 180, &left, 0xFFFFFFFF, -1, -1, -1, 0.0f);
    renderer->DrawImageSection(336, 180, &right, 0xFFFFFFFF, -1, -1, -1, 0.0f);
    renderer->SetBlendPreset(kBlendAlphaTested);
    IFont* font = app.GetFont("Font.Text");
    const s32 width = font ? font->GetTextWidth(result) : 0;
    // Centres the line on a 640 pixel wide screen: a text 200 wide starts at 220. Without a font
    // the width is 0 and x becomes 320.
    renderer->DrawText(font, (640 - width) / 2, 280, result, 0xFFFFFFFF, 0.0f);
}
