/*
 * Turns mode, model and colour numbers into tables, names and display colours, and works out the
 * running game's score. Numbers out of range get a fallback instead of an index past an array. The
 * score functions read the game mode from GameData, so their answers change with the running game.
 */
#include "ScoresAndNames.h"
#include "Dranth.h"
#include "GameData.h"
#include "Rover.h"
#include "WorldHost.h"
#include "quellax/core/Score.h"

CScore* GetScoreTable(u32 mode) { return mode < kGameModeCount ? WorldHost().ScoreTable(mode) : nullptr; }

s32 GetCurrentScore() {
    const CGameData& game = GameData();
    switch (game.gameMode) {
    case kModeClassic:
    case kModeSecondDranth:
    case kModeClassicBoosted:
    case kModeSecondDranthBoosted:
        // The rover may be null, which counts as 0 here and in Bonus Hunt.
        return game.rover ? game.rover->score : 0;
    case kModeSaucerArena:
        return game.currentDranth ? static_cast<s32>(game.currentDranth->number) : 0;
    case kModeBonusHunt:
        return game.rover ? static_cast<s32>(game.rover->CountFoundBonusItems()) : 0;
    default:
        return 0;
    }
}

bool IsHighScore(s32 score) {
    CScore* table = GetScoreTable(GameData().gameMode);
    // A rank of 0 means the score has no place in the table; without a table no score is high.
    return table && table->GetRank(score) != 0;
}

std::string GetGameModeName(u32 mode) {
    // Indexed by GameMode, so the order must follow the enum and a new mode needs a name here
    // before kGameModeCount grows.
    static const char* const kNames[] = {"Classic",   "Saucer Arena",    "Second Dranth",
                                         "Bonus Hunt", "Classic Boosted", "Second Dranth Boosted"};
    return mode < kGameModeCount ? kNames[mode] : "";
}

std::string GetHulkModelName(u32 model) {
    static const char* const kNames[] = {"Rotofoil", "Hulk.2", "Hulk.3", "Hulk.4", "Hulk.5", "Defender", "Base"};
    return model <= kHulkBase ? kNames[model] : "";
}

u32 GetModuleColour(s32 colour) {
    static const u32 kColours[] = {0xFFC50000, 0xFFFFC500, 0xFFC5C500, 0xFF00C500,
                                   0xFF0000C5, 0xFFC500C5, 0xFFC58000};
    // The lower bound matters because kColourNone is -1; colour 2 gives 0xFFC5C500.
    return colour >= 0 && colour < kColourCount ? kColours[colour] : 0xFF808080;
}
