// Starting a game: the Dranths of the mode, the rover, its start modules and placement.
#include "Bonus.h"
#include "GameData.h"
#include "Rover.h"

void CGameData::NewGame(u32) {}

void CGameData::LoadDranth(u32) {}

void CGameData::EnterDranth(u32) {}

CBonus* CGameData::PlaceBonusItem(u32, u32, s32, s32) { return nullptr; }
