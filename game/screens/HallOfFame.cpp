/*
 * Shows one mode's score table and lets two arrows step through the modes. Enter creates the
 * labels once; after that ShowMode swaps the table pointer and rewrites the captions, so no
 * control is rebuilt. PreviousMode and NextMode read the unlock settings at each click, whereas
 * the arrows are enabled or disabled just once, on entry.
 */
#include "HallOfFame.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/Label.h"

namespace {

const ClassRegistration registration("GSHighscore", &GSHighscore::Create);

const u32 kRowColour = 0xFFA0FFA0;
const int kBackButton = 5;

bool Unlocked(int bonus) {
    const std::string key = "UnlockedBonus" + std::to_string(bonus);
    return GetGameApp().settings.GetInt(key) != 0;
}

// Without a table the score reads 0, and FillRows leaves the name empty, so the rows are still
// filled.
std::string ScoreText(const CScore* table, u32 rank) {
    return AddInt(MakeFormatter("%1%"), table ? table->GetScore(rank) : 0).Str();
}

} // namespace

// From mode 0 this wraps to the highest unlocked mode. Bonus 4 opens both 4 and 5, hence the jump
// to 5. The other steps go down by one without checking: with just bonuses 1 and 3 set, the path
// is 0, 3, 2, 1, 0.
s32 GSHighscore::PreviousMode(s32 mode) {
    switch (mode) {
        case 0:
            if (Unlocked(4)) return 5;
            if (Unlocked(3)) return 3;
            if (Unlocked(2)) return 2;
            if (Unlocked(1)) return 1;
            return 0;
        case 1: return 0;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        case 5: return 4;
        default: return 0;
    }
}

// A locked successor wraps to 0: with just bonuses 1 and 3 set, the path is 0, 1, 0. Mode 0 leads
// to 1 unchecked because Enter disables the arrows without bonus 1, and 4 leads to 5 because both
// share bonus 4.
s32 GSHighscore::NextMode(s32 mode) {
    switch (mode) {
        case 0: return 1;
        case 1: return Unlocked(2) ? 2 : 0;
        case 2: return Unlocked(3) ? 3 : 0;
        case 3: return Unlocked(4) ? 4 : 0;
        case 4: return 5;
        default: return 0;
    }
}

void GSHighscore::Enter() {
    shownMode = 0;
    currentTable = GetScoreTable(0);
    CStandardPage page(root);
    title = page.AddLabel(240, 120, 160, 20, ALIGN_LEFT | ALIGN_RIGHT, GetGameModeName(0), 0xFFC0FFC0);
    for (int rank = 1; rank <= kRanks; ++rank) {
        // Rows are 30 pixels apart: rank 1 sits at 160, rank 6 at 310. Ranks count from 1, the
        // label arrays from 0.
        const s32 y = 160 + 30 * (rank - 1);
        scores[rank - 1] = page.AddLabel(80, y, 140, 20, ALIGN_RIGHT, std::string(), kRowColour);
        names[rank - 1] = page.AddLabel(320, y, 240, 20, ALIGN_LEFT, std::string(), kRowColour);
    }
    // Has to follow the loop, since it writes through the label pointers stored there.
    FillRows();
    page.AddRow();
    page.Serve(kBackButton, "Icon.Back", kFaceGreen, NotifyHandler(this, &GSHighscore::OnBack));
    page.AddDecorations(kLargeDecorationsFirst, false);
    const bool arrows = Unlocked(1);
    CModuleButton* previous = page.AddIconButton(kLeftArrowPlace, 40, 9, "Icon.Left", kFaceBlank,
                                                 NotifyHandler(this, &GSHighscore::OnPrevious));
    previous->Enable(arrows);
    page.AddTooltip(previous, "Previous Highscore");
    CModuleButton* next = page.AddIconButton(kRightArrowPlace, 40, 9, "Icon.Right", kFaceBlank,
                                             NotifyHandler(this, &GSHighscore::OnNext));
    next->Enable(arrows);
    page.AddTooltip(next, "Next Highscore");
    if (IRenderer* renderer = GetGameApp().GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    page.AddTooltip(page.Row(kBackButton), "Back to Main Menu");
}

void GSHighscore::Update(float) {
    if (EscapePressed()) RequestChange("GSMenu");
}

void GSHighscore::ShowMode(s32 mode) {
    shownMode = mode;
    currentTable = GetScoreTable(u32(mode));
    FillRows();
    title->SetCaption(GetGameModeName(u32(mode)));
}

void GSHighscore::FillRows() {
    for (int rank = 1; rank <= kRanks; ++rank) {
        scores[rank - 1]->SetCaption(ScoreText(currentTable, u32(rank)));
        names[rank - 1]->SetCaption(currentTable ? currentTable->GetName(u32(rank)) : std::string());
    }
}
