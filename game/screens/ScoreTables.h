#pragma once
// The six high-score tables of the game: one per game mode, each in a file of the save
// folder. The application holds them in this order; the files are read and written in
// another, and the game modes number them in a third, so every index goes through here.
#include "quellax/core/Score.h"
#include "quellax/core/Types.h"
#include <string>

enum ScoreTableIndex : u32 {
    kScoresClassic = 0,
    kScoresClassicBoosted = 1,
    kScoresSecondDranth = 2,
    kScoresSecondDranthBoosted = 3,
    kScoresBonusHunt = 4,
    kScoresSaucerArena = 5,
    kScoreTableCount = 6,
};

const u32 kScoreTablePlaces = 6;

struct ScoreTableInfo {
    // The file in the save folder.
    const char* file;
    // The game mode whose scores the table keeps.
    u32 gameMode;
    // Ranks 1 to 6 of a fresh table.
    s32 defaultScores[kScoreTablePlaces];
};

// By ScoreTableIndex.
extern const ScoreTableInfo kScoreTables[kScoreTableCount];
// The order in which start-up reads and exit writes the files.
extern const ScoreTableIndex kScoreFileOrder[kScoreTableCount];
// The names of a fresh table, ranks 1 to 6, the same in every table.
extern const char* const kDefaultScoreNames[kScoreTablePlaces];

// The table index of a game mode (0 Classic, 1 Saucer Arena, 2 Second Dranth, 3 Bonus Hunt,
// 4 Classic Boosted, 5 Second Dranth Boosted), or kScoreTableCount for any other value.
ScoreTableIndex ScoreTableOfMode(u32 gameMode);

// The table's file in folder, joined with a backslash.
std::string ScoreFilePath(const std::string& folder, ScoreTableIndex table);

// Each table from its file, or its defaults when the file cannot be read.
void LoadScoreTables(CScore (&tables)[kScoreTableCount], const std::string& folder);
// Each table to its file; a file that cannot be written keeps its old contents and is
// logged. False when any failed.
bool SaveScoreTables(const CScore (&tables)[kScoreTableCount], const std::string& folder);
