#pragma once
// Files the tests give the game, never part of the game folder: "data\config.var" with the
// settings a first start would write plus Windowed 1, so that a test under Wine starts the
// game in a window, and "savegames\scoresclassic.dat", a Classic hall of fame of low scores
// for a journey whose game ends with a name entry. A game folder holds no settings or
// score file: a first start writes its own.
#include <string>

// Writes folder/data/config.var and folder/savegames/scoresclassic.dat; false, with a message on stderr, when it cannot.
bool WriteTestFixtures(const std::string& folder);
