// The game data: construction, the clock, messages, positional sound, the end of a game.
#include "GameData.h"
#include "GameObject.h"
#include "Rover.h"

namespace {
CGameData*& CurrentGameData() {
    static CGameData* current = nullptr;
    return current;
}
} // namespace

CGameData& GameData() {
    static CGameData idle;
    CGameData* current = CurrentGameData();
    return current ? *current : idle;
}

CGameData* SetGameData(CGameData* gameData) {
    CGameData* previous = CurrentGameData();
    CurrentGameData() = gameData;
    return previous;
}

CGameData::CGameData()
    : moduleButtons{{30, 440, 110, 470}, {130, 420, 210, 450}, {230, 400, 310, 430},
                    {330, 400, 410, 430}, {430, 420, 510, 450}, {530, 440, 610, 470}} {}

CGameData::~CGameData() {
    for (auto& entry : dranths) entry.second.ClearObjects();
    delete rover;
}

void CGameData::AdvanceClock(f32) {}

void CGameData::ShowMessage(const std::string&) {}

void CGameData::PlaySound3D(const CVector3&, const std::string&, bool) {}

void CGameData::EndGame(s32) {}

void CGameData::Reset() {}
