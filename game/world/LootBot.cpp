// The loot robot's flight and work.
#include "LootBot.h"
#include "Dranth.h"
#include "Explosion.h"
#include "GameData.h"
#include "Hulk.h"
#include "Rover.h"
#include "WorldHost.h"
#include "quellax/core/ISound.h"

namespace {
const CVector3 kUp(0, 0, 1);
// Seconds of work above the hulk, and of the half turn before flying home.
const f32 kWorkTime = 1.0f;
const f32 kTurnTime = 1.0f;

// The hulk or monolith the robot was sent to: the rover's current target. Null when the
// rover has none any more, or when it is a hulk that is already breaking apart.
CGameObject* CurrentTarget() {
    CRover* rover = GameData().rover;
    CGameObject* target = rover ? rover->target : nullptr;
    if (!target || target->dead) return nullptr;
    if (target->Is(kKindMonolith)) return target;
    if (target->Is(kKindHulk) && !static_cast<CHulk*>(target)->shattered) return target;
    return nullptr;
}

bool MusicPlaying() {
    IMusic* music = WorldHost().Music();
    return music && music->IsPlaying();
}
} // namespace

CLootBot::CLootBot() {
    kind = kKindLootBot;
    localBounds = WorldHost().MeshBounds("LootBot");
}

void CLootBot::Recall() {
    // During the turn and the flight home a recall changes nothing, so the start of the return leg
    // is not moved.
    if (state != kFlyOut && state != kWork) return;
    // The return leg starts where the robot gives up.
    GetPosition(destination);
    timer = 0;
    travelled = 0;
    state = kTurn;
}

// Runs the step of one state per call. Each way the trip can end sets dead and calls completion:
// with null when the robot is lost, with the robot itself once it is home. The base countdown is
// not called, so lifetime has no effect here.
void CLootBot::Update(CDranth* dranth, f32 seconds) {
    CVector3 position;
    GetPosition(position);
    previousPosition = position;
    CGameData& game = GameData();
    const f32 step = kSpeed * seconds;

    switch (state) {
    case kFlyOut: {
        // A leg ends when the rest is no longer than one step, so the robot never overshoots: at
        // 0.05 s a step is 1 unit. Until then the position is worked out from the leg's start and
        // the distance covered, not added up from earlier positions.
        if ((destination - position).Length() > step) {
            travelled += step;
            Set(home + Normalized(destination - home) * travelled, destination, kUp);
            break;
        }
        // Aiming at destination from destination would give no direction, so the aim point lies
        // ahead along the current heading.
        Set(destination, destination + forward_, kUp);
        CGameObject* target = CurrentTarget();
        if (!target) {
            // Nothing left to salvage here: come home empty.
            Recall();
        } else if (target->Is(kKindMonolith)) {
            // The robot is lost at a monolith either way; the music only picks the sound and
            // message. This case comes before the bomb's, so no bomb goes off here.
            dead = true;
            if (MusicPlaying()) {
                game.PlaySound3D(destination, "Teleport", false);
                game.ShowMessage("KARVEX ROBOT ESCAPED INTO HIGHER SPHERES");
            } else {
                game.PlaySound3D(destination, "Dissolve", false);
                game.ShowMessage("KARVEX ROBOT DISINTEGRATED");
            }
            completion(nullptr);
        } else if (bomb) {
            // The cast holds because CurrentTarget returns only monoliths, handled above, and
            // hulks that are not yet shattered.
            CHulk* hulk = static_cast<CHulk*>(target);
            if (hulk->module.type == kModuleBase) game.EndGame(1);
            dranth->AddExplosion(destination, CVector3(0, 0, 0), 200, kDustColour);
            hulk->Shatter();
            dead = true;
            completion(nullptr); // the robot is used up
            // These writes follow the completion call, so its receiver must not delete the robot.
            state = kWork;
            timer = 0;
        } else {
            state = kWork;
            timer = 0;
        }
        break;
    }
    case kWork: {
        timer += seconds;
        if (timer >= kWorkTime) {
            // Looked up again because the rover's target may have changed or broken apart during
            // the work; a monolith now counts as no hulk, and the robot goes home empty.
            CGameObject* target = CurrentTarget();
            CHulk* hulk = target && target->Is(kKindHulk) ? static_cast<CHulk*>(target) : nullptr;
            if (!hulk) {
                Recall();
            } else if (hulk->module.type == kModuleDefender || hulk->module.type == kModuleFrog) {
                dranth->AddExplosion(position, CVector3(0, 0, 0), 200, kDustColour);
                game.PlaySound3D(position, "Explosion.Ground", false);
                game.ShowMessage("KARVEX ROBOT DESTROYED");
                dead = true;
                completion(nullptr);
                break;
            } else {
                module.Assign(hulk->module);
                // Assign copies the screen link too, and the robot's copy must not keep it.
                module.screen = nullptr;
                Recall();
                hulk->Shatter();
            }
        }
        travelled = 0;
        break;
    }
    case kTurn:
        if (timer + seconds < kTurnTime) {
            timer += seconds;
            RotateAboutWorldZ(seconds * 180.0f);
        } else {
            // The last step turns only what is left of the 180 degrees: with 0.95 s gone, a step
            // of 0.1 s turns 9 degrees, not 18.
            RotateAboutWorldZ((kTurnTime - timer) * 180.0f);
            timer = 0;
            state = kFlyBack;
        }
        break;
    case kFlyBack:
        if ((home - position).Length() <= step) {
            Set(home, home + forward_, kUp);
            dead = true;
            // The receiver gets the robot itself so that it can take module, which is still empty
            // after a trip without loot.
            completion(this);
        } else {
            travelled += step;
            // Here destination is the point where Recall stopped the robot, which need not be
            // where it was sent.
            Set(destination + Normalized(home - destination) * travelled, home, kUp);
        }
        break;
    default: break;
    }
}
