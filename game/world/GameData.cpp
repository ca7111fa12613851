// The game data: construction, the clock, messages, positional sound, the end of a game.
#include "GameData.h"
#include "GameObject.h"
#include "Rover.h"
#include "SoundChannels.h"
#include "WorldHost.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/ISound.h"
#include <cmath>

namespace {
// Hands out a reference to the pointer itself, so GameData reads and SetGameData writes the same
// variable; as a function-local static it is ready even for callers that run during static
// initialisation.
CGameData*& CurrentGameData() {
    static CGameData* current = nullptr;
    return current;
}

// Sounds fade out with the distance to the rover and are silent from here on.
const f32 kHearingRange = 650.0f;
// 100 / 650, so the volume falls in a straight line to 0 at kHearingRange: 325 units away leaves
// 50. The two constants must change together.
const f32 kVolumePerUnit = 0.15384616f;
const f32 kGoalCountdown = 10.0f;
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

// The rover is deleted separately although its Dranth's object list holds it too, so ClearObjects
// must leave it alive.
CGameData::~CGameData() {
    for (auto& entry : dranths) entry.second.ClearObjects();
    delete rover;
}

void CGameData::AdvanceClock(f32 seconds) {
    if (goalReached)
        goalCountdown -= seconds;
    else
        elapsedTime += seconds;
}

void CGameData::ShowMessage(const std::string& text) {
    if (messageCallback.IsSet()) messageCallback(text);
}

void CGameData::PlaySound3D(const CVector3& position, const std::string& soundName, bool looped) {
    ISound* sound = WorldHost().Sound();
    if (!rover || !sound) return;
    CVector3 roverPosition;
    rover->GetPosition(roverPosition);
    const f32 distance = (position - roverPosition).Length();
    // Written as a negation so that a NaN distance is dropped as well.
    if (!(distance < kHearingRange)) return;
    const int volume = 100 - static_cast<int>(distance * kVolumePerUnit);
    const u32 handle = WorldHost().SoundHandle(soundName);
    if (looped)
        sound->PlayLooped(handle, soundName == "Motor" ? kMotorChannel : kLoopChannel, 0, volume, 0, 0, 1);
    else
        sound->PlayAtVolume(handle, volume, 0, -1, 0);
}

// CDranth::Update calls this while it is still walking its object list, so nothing is deleted
// here: a lost rover stays owned until Reset or NewGame deletes it.
void CGameData::EndGame(s32 reason) {
    if (reason == 0) {
        if (ISound* sound = WorldHost().Sound()) {
            sound->StopChannel(kMotorChannel);
            sound->StopChannel(kLoopChannel);
            sound->Play(WorldHost().SoundHandle("Explosion.Ufo"), 0);
        }
        if (IMusic* music = WorldHost().Music()) music->Stop();
        if (CEventQueue* queue = WorldHost().Queue()) queue->PostEvent("App.ChangeState", "GSGameOver");
    } else if (reason == 1) {
        ShowMessage(gameMode == kModeBonusHunt ? "ALL BONUS ITEMS COLLECTED" : "ALIEN BASE DESTROYED");
        // From here on AdvanceClock freezes elapsedTime and lowers the countdown instead, without
        // stopping at zero.
        goalReached = true;
        goalCountdown = kGoalCountdown;
    }
}

void CGameData::Reset() {
    if (IMusic* music = WorldHost().Music()) music->Stop();
    for (auto& entry : dranths) entry.second.ClearObjects();
    currentDranth = nullptr;
    delete rover;
    // NewGame and the destructor look at this pointer again, so it must not keep the freed
    // address.
    rover = nullptr;
}
