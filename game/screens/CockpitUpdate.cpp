// The cockpit's frame: the goal, the shutter, the message line, Escape, the screens, the
// guardians' attacks, the end of an arena wave, the world, the buttons, the arrows and the
// clock, in that order.
#include "Cockpit.h"
#include "CockpitRules.h"
#include "GameApp.h"
#include "game/world/CockpitScreens.h"
#include "game/world/Dranth.h"
#include "game/world/GameRand.h"
#include "game/world/Rover.h"
#include "game/world/WorldStep.h"
#include "quellax/core/StateHost.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/Button.h"

namespace {

const f32 kMessageSpeed = 160.0f;  // pixels per second
const int kAttackChance = 100;     // one update in this many starts a due attack

} // namespace

void GSGame::Update(float seconds) {
    if (IsCovered() || !rover) return;
    HandleGoal();
    OpenShutter(seconds);
    ScrollMessages(seconds);

    CGameData& game = GetGameApp().gameData;
    if (!goalHandled && !game.goalReached && EscapePressed()) {
        RequestPush("GSSubMenu");
        return;
    }

    for (CCockpitScreen* screen : rover->screens)
        if (screen) screen->Update(rover, game.currentDranth, seconds);

    MaybeStartAttack();
    EndArenaWave(seconds);
    StepWorld(seconds);
    EnableButtons();
    rover->forwardArrow = forwardArrow->IsPushed();
    rover->stopArrow = stopArrow->IsPushed();
    game.AdvanceClock(seconds);
}

bool GSGame::IsCovered() const { return host && host->GetTopState() != this; }

void GSGame::HandleGoal() {
    CGameData& game = GetGameApp().gameData;
    if (!game.goalReached || goalHandled) return;
    gameMenuButton->Enable(false);
    if (game.goalCountdown > 0.0f) return;
    // The lift-off is refused while saucers are about or the robot is out; the goal has
    // shut every other way out of the cockpit, so the ship is asked again each frame
    // until it really comes.
    OnCallShip(GUINotify());
    goalHandled = rover->liftingOff;
}

void GSGame::OpenShutter(f32 seconds) {
    if (!shutterOpening || framesDrawn <= 2) return;
    shutter -= seconds * kShutterSpeed;
    if (shutter > 0.0f) return;
    shutter = 0.0f;
    shutterOpening = false;
    if (GetGameApp().settings.GetInt("GUI.Accessibility") != 0) ShowArrows(true);
}

void GSGame::ScrollMessages(f32 seconds) {
    if (messages.empty()) return;
    GameMessage& first = messages.front();
    first.x -= seconds * kMessageSpeed;
    if (first.x <= static_cast<f32>(-first.width)) messages.pop_front();
}

void GSGame::MaybeStartAttack() {
    CGameApp& app = GetGameApp();
    CGameData& game = app.gameData;
    const bool arena = game.gameMode == kModeSaucerArena;
    // An arena wave whose last saucer just went has not been completed yet: the next one
    // would hide its end and with it the upgrade the player has earned.
    const bool waveUnfinished = arena && waveRunning;
    const bool due = !rover->saucersPresent && !rover->liftingOff && !rover->landing && !upgradePause &&
                     !game.goalReached && !game.waveBreak && (app.settings.GetInt("Saucers.None") == 0 || arena) &&
                     !rover->robotOut && rover->guardianTimer == 0.0f && !waveUnfinished;
    if (!due || GameRand() % kAttackChance != kAttackChance - 1) return;

    waveRunning = true;
    waveCompletionShown = false;
    CDranth* dranth = game.currentDranth;
    if (arena) {
        ++dranth->number;
        ShowMessage(AddUnsigned(MakeFormatter("ATTACK WAVE %1%"), dranth->number).Str());
    } else {
        ShowMessage("DANGER! GUARDIAN SAUCERS APPROACHING!");
    }
    rover->saucersPresent = true;
    rover->guardianTimer = GuardianTimerAfterAttack(app.settings.GetInt("Difficulty"), game.currentDranthNumber, arena);
    dranth->SpawnSaucers();
}

void GSGame::EndArenaWave(f32 seconds) {
    CGameData& game = GetGameApp().gameData;
    if (game.gameMode != kModeSaucerArena || !waveRunning || rover->saucersPresent) return;
    upgradePause = true;
    game.waveBreak = true;
    if (pauseTimer >= kUpgradePause) return;
    // Once per wave: while the console is open the frame time is 0 and the pause timer
    // would stay at 0 for many frames.
    if (!waveCompletionShown) {
        waveCompletionShown = true;
        game.ShowMessage("ATTACK WAVE COMPLETED");
    }
    pauseTimer += seconds;
    if (pauseTimer >= kUpgradePause) BuildUpgradeChoice();
}

void GSGame::StepWorld(f32 seconds) {
    CDranth* dranth = GetGameApp().gameData.currentDranth;
    ForEachWorldStep(seconds, [dranth](f32 step) { dranth->Update(step); });
}

void GSGame::EnableButtons() {
    CGameData& game = GetGameApp().gameData;
    const CockpitButtonStates states = DecideCockpitButtons(*rover, game.goalReached, !freezeSaucerButton->icon.empty());
    lootHulkButton->Enable(states.lootHulk);
    installModuleButton->Enable(states.installModule);
    callShipButton->Enable(states.callShip);
    freezeSaucerButton->Enable(states.freezeSaucer);
}
