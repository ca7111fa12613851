// Save-game files: the header, the Dranths, the current Dranth and the rover.
#include "GameData.h"
#include "Rover.h"

bool CGameData::SaveGame(const std::string&) { return false; }

bool CGameData::LoadGame(const std::string&) { return false; }
