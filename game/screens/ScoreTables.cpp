/*
 * Ties game modes, table indexes and score files together, and fills or writes all six tables.
 * kScoreTables is indexed by ScoreTableIndex, so its rows must keep the order of that enum;
 * ScoreTableOfMode searches the same rows to get from a mode to its index. Loading and saving both
 * walk kScoreFileOrder and take each path from ScoreFilePath.
 */
#include "ScoreTables.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextHelpers.h"

const ScoreTableInfo kScoreTables[kScoreTableCount] = {
    {"scoresclassic.dat", 0, {10000, 8000, 6000, 4000, 2000, 1000}},
    {"scoresclassicboosted.dat", 4, {10000, 8000, 6000, 4000, 2000, 1000}},
    {"scores2nd.dat", 2, {10000, 8000, 6000, 4000, 2000, 1000}},
    {"scores2ndboosted.dat", 5, {10000, 8000, 6000, 4000, 2000, 1000}},
    {"scoresbonushunt.dat", 3, {80, 60, 50, 25, 12, 6}},
    {"scoresarena.dat", 1, {10, 8, 6, 4, 2, 1}},
};

const ScoreTableIndex kScoreFileOrder[kScoreTableCount] = {
    kScoresClassic,     kScoresClassicBoosted, kScoresSecondDranth,
    kScoresSecondDranthBoosted, kScoresSaucerArena, kScoresBonusHunt,
};

const char* const kDefaultScoreNames[kScoreTablePlaces] = {"Tobrek", "Karvex", "Vessa", "Orlan", "Dace", "Miro"};

ScoreTableIndex ScoreTableOfMode(u32 gameMode) {
    for (u32 table = 0; table < kScoreTableCount; ++table)
        if (kScoreTables[table].gameMode == gameMode) return static_cast<ScoreTableIndex>(table);
    // Mode 4, for example, matches the second row and gives kScoresClassicBoosted. This value is
    // one past the last row, so a caller must test for it before using the result as an index.
    return kScoreTableCount;
}

std::string ScoreFilePath(const std::string& folder, ScoreTableIndex table) {
    return JoinPath(folder, kScoreTables[table].file, '\\');
}

void LoadScoreTables(CScore (&tables)[kScoreTableCount], const std::string& folder) {
    for (ScoreTableIndex table : kScoreFileOrder) {
        if (tables[table].Load(ScoreFilePath(folder, table).c_str())) continue;
        // Ranks count from 1 and the arrays from 0, hence rank - 1.
        for (u32 rank = 1; rank <= kScoreTablePlaces; ++rank)
            tables[table].SetEntry(rank, kScoreTables[table].defaultScores[rank - 1], kDefaultScoreNames[rank - 1],
                                   nullptr);
    }
}

bool SaveScoreTables(const CScore (&tables)[kScoreTableCount], const std::string& folder) {
    // A failed file does not end the loop, so the tables after it are still written.
    bool saved = true;
    for (ScoreTableIndex table : kScoreFileOrder) {
        const std::string path = ScoreFilePath(folder, table);
        if (tables[table].Save(path.c_str())) continue;
        LogError("CGameApp::ExitInstance Cannot write the high scores %s; the old file stays", path.c_str());
        saved = false;
    }
    return saved;
}
