#pragma once
// Lookups the world and the screens share: the high-score table and the score of the
// running game, the display name of a game mode, the mesh name of a hulk model and the
// display colour of a module colour.
#include "WorldTypes.h"
#include <string>

class CScore;

// The application's table of the mode ("scoresclassic.dat" ...); null for other values.
CScore* GetScoreTable(u32 mode);
// The score of the running game by its mode: the rover's kilo credits, in Saucer Arena
// the wave counter (the current Dranth's number field), in Bonus Hunt the items found.
// 0 for other modes and while no game runs.
s32 GetCurrentScore();
// Whether score would enter the table of the running game's mode.
bool IsHighScore(s32 score);
// "Classic", "Saucer Arena", ...; empty for other values.
std::string GetGameModeName(u32 mode);
// "Rotofoil", "Hulk.2" ... "Base"; empty for other values.
std::string GetHulkModelName(u32 model);
// ARGB display colour; grey 0xFF808080 for any value outside 0 to 6 (-1 among them).
u32 GetModuleColour(s32 colour);
