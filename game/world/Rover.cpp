// The rover as a class, and its driving, energy, lift-off and landing.
#include "Rover.h"
#include "CockpitScreens.h"
#include "Dranth.h"
#include "DrivingKeys.h"
#include "GameData.h"
#include "Hulk.h"
#include "SaturatedCast.h"
#include "SoundChannels.h"
#include "WorldHost.h"
#include "WorldStep.h"
#include "quellax/core/EventQueue.h"
#include "quellax/core/IInput.h"
#include "quellax/core/ISound.h"
#include "quellax/core/Registry.h"
#include "quellax/graphics/Intersection.h"
#include <algorithm>
#include <cmath>

namespace {

// The screens roll one after the other, half a second apart, two seconds into the
// start-up or shutdown; each roll lasts a second and the whole display five.
const f32 kRollStart = 2.0f;
const f32 kRollSpacing = 0.5f;
const f32 kRollLength = 1.0f;
const f32 kRollEnd = 5.0f;
// The rover rides a fifth of a cell above the ground and drives only where the ground is
// no higher than this.
const f32 kRideHeight = 0.2f;
const f32 kHighestDrivable = 25.0f;
// A move is taken in pieces of at most this many seconds, so that a long step cannot
// jump through a hulk.
const f32 kLongestPiece = 0.5f;
// Hulks block a circle of 0.95 cells; the rover is held half a unit outside it.
const f32 kHulkRadius = 0.95f;
// The gap keeps a stopped rover off the circle itself, so that its next piece does not start on
// the edge.
const f32 kClearance = 0.5f;
// Hulks and the monolith closer than this (squared, in cells) can be looted.
const f32 kTargetRangeCells2 = 2.0f;
// Only a start value for the search for the smallest distance; the range test is separate.
const f32 kNoTargetYet = 500000000.0f;
const f32 kWalkmanFade = 3.0f;
// A full volume of 100 takes three seconds at this rate, which matches kWalkmanFade.
const f32 kVolumePerSecond = 33.333332f;
const f32 kLiftTurnRate = 10.0f;
const f32 kLandingMusicStart = 2.0f;

// The timer stops at exactly 0, and one that is already at 0 or below is left alone.
void CountDown(f32& timer, f32 seconds) {
    if (timer > 0) {
        timer -= seconds;
        if (timer < 0) timer = 0;
    }
}

// The kind is checked before the cast, so a missing screen or one of another kind gives null, and
// callers must test for it.
template <class Screen>
Screen* ScreenOf(CCockpitScreen* screen, s32 kind) {
    return screen && screen->kind == kind ? static_cast<Screen*>(screen) : nullptr;
}

CVector3 PositionOf(const CObject3D& object) {
    CVector3 position;
    object.GetPosition(position);
    return position;
}

// The binding is read from the settings on each call, so a changed key works at once. Without an
// input device no key is down.
bool KeyDown(DrivingKey key) {
    IInput* input = WorldHost().Input();
    return input && input->IsKeyDown(static_cast<u32>(WorldHost().Settings().GetInt(kDrivingKeySettings[key])));
}

u32 SoundHandle(const char* name) { return WorldHost().SoundHandle(name); }

// The gear for a slope: 4 on the level, lower uphill, higher downhill.
s32 GearFor(f32 climb) {
    // The climb is limited before the conversion to a whole number, so a steep slope cannot
    // overflow it.
    const f32 steps = std::max(-100.0f, std::min(100.0f, 50.0f * climb));
    // The conversion cuts towards zero: a climb of 0.01 stays in gear 4, 0.05 gives gear 2, -0.05
    // gives gear 6, and 0.1 would give -1 and is held at 1.
    return std::max(1, std::min(8, 4 - static_cast<s32>(steps)));
}

} // namespace

CRover::CRover() {
    kind = kKindRover;
    localBounds.Extend(CVector3(-5, -5, -10));
    localBounds.Extend(CVector3(5, 5, 10));
    descent.Start(100.0f, 0.0f, 5.0f);
    // Both roll interpolators deliver a speed, not an offset: a shutdown gathers speed from 0 to
    // 320, a start-up slows from 320 to 0.
    shutdownRoll.Start(0.0f, 320.0f, 1.0f);
    startupRoll.Start(320.0f, 0.0f, 1.0f);
    // Update looks for the movement, power and shield screens at positions 2, 3 and 5, so this
    // order must agree with it.
    screens[0] = new CCockpitScreenHulkRadar;
    screens[1] = new CCockpitScreen;
    screens[2] = new CCockpitScreenMovement;
    screens[3] = new CCockpitScreenPower;
    screens[4] = new CCockpitScreen;
    screens[5] = new CCockpitScreenShield;
}

CRover::~CRover() {
    for (CCockpitScreen*& screen : screens) {
        delete screen;
        screen = nullptr;
    }
}

// Both rolls share rollTimer, and a start-up takes precedence if both flags are set.
void CRover::UpdateScreenRoll(f32 seconds) {
    if (startupRolling) {
        rollTimer += seconds;
        if (rollTimer >= kRollStart)
            for (u32 i = 0; i < kSlots; ++i) {
                // Screen 3, for example, starts at 2 + 3 * 0.5 = 3.5 s and rolls until 4.5 s.
                const f32 start = kRollStart + kRollSpacing * i;
                if (rollTimer < start) {
                    // A screen whose turn has not come keeps spinning at its last speed.
                    rollOffsets[i] += seconds * rollSpeeds[i];
                } else if (rollTimer < start + kRollLength) {
                    // One interpolator serves all six screens, so it is rewound and advanced by
                    // the screen's whole elapsed time: at 2.7 s, screen 1 asks for 0.2 s.
                    startupRoll.Reset();
                    rollSpeeds[i] = startupRoll.Advance(rollTimer - start);
                    rollOffsets[i] += rollSpeeds[i] * seconds;
                } else {
                    // The offset is a sum of uneven steps and would not end on 0 by itself.
                    rollOffsets[i] = 0;
                }
            }
        if (rollTimer >= kRollEnd) {
            startupFlag = false;
            startupRolling = false;
            rollTimer = 0;
        }
    } else if (shutdownRolling) {
        rollTimer += seconds;
        if (rollTimer >= kRollStart)
            for (u32 i = 0; i < kSlots; ++i) {
                const f32 start = kRollStart + kRollSpacing * i;
                if (rollTimer <= start) {
                    // The mirror of the start-up: a waiting screen stands still, and a finished
                    // one runs on at the speed it reached.
                    rollOffsets[i] = 0;
                } else if (rollTimer < start + kRollLength) {
                    shutdownRoll.Reset();
                    rollSpeeds[i] = shutdownRoll.Advance(rollTimer - start);
                    rollOffsets[i] += rollSpeeds[i] * seconds;
                } else {
                    rollOffsets[i] += seconds * rollSpeeds[i];
                }
            }
        if (rollTimer >= kRollEnd) {
            shutdownRolling = false;
            rollTimer = 0;
        }
    }
}

// The flashes and the screen roll run even without a Dranth or during a wave break. After that the
// order matters: recharge, drive, find the target from the new position, then set the height by
// landing or following the ground.
void CRover::Update(CDranth* dranth, f32 seconds) {
    CGameData& game = GameData();
    CountDown(hitFlash, seconds);
    for (f32& flash : screenFlashes) CountDown(flash, seconds);
    UpdateScreenRoll(seconds);
    if (game.gameMode == kModeSaucerArena && game.waveBreak) return;
    if (!dranth) return;

    if (!landing && !liftingOff && !saucersPresent) CountDown(guardianTimer, seconds);
    // Taken before anything in this step moves the rover.
    GetPosition(previousPosition);

    bool present = false;
    // Presence is worked out afresh from the object list; comparing it with the last step's flag
    // makes the message appear once, when the last saucer goes.
    for (const CGameObject* object : dranth->objects) present = present || object->kind == kKindSaucer;
    if (saucersPresent && !present && game.gameMode != kModeSaucerArena)
        game.ShowMessage("ALL CLEAR. NO MORE SAUCERS DETECTED.");
    saucersPresent = present;

    CGameObject::Update(dranth, seconds);

    CCockpitScreenShield* shieldScreen = ScreenOf<CCockpitScreenShield>(screens[5], kScreenShield);
    if (shieldScreen)
        for (u32& level : shieldScreen->levels) level = 0;
    if (CCockpitScreenPower* power = ScreenOf<CCockpitScreenPower>(screens[3], kScreenPower))
        power->level = SaturatedS32(energy * 0.5f);

    RechargeShields(seconds, shieldScreen);
    RechargeEnergy(seconds);

    CCockpitScreenMovement* movement = ScreenOf<CCockpitScreenMovement>(screens[2], kScreenMovement);
    if (!robotOut && !game.goalReached && !liftingOff && !landing) Drive(*dranth, seconds, movement);
    // On the step that ends the lift-off, Climb has already cleared liftingOff. Without the
    // return, FollowGround would run and put the rover back on the ground.
    if (liftingOff && Climb(seconds)) return;
    FindTarget(*dranth);

    if (landing) {
        Land(*dranth, seconds);
        if (movement) movement->speedStep = 0;
    } else if (liftingOff) {
        if (movement) movement->speedStep = 0;
    } else {
        FollowGround(*dranth, seconds);
    }

    // A panel arrow acts like a held key until its timer runs out; the keyboard is read separately
    // in Drive.
    if (leftArrow) {
        leftArrowTimer -= seconds;
        if (leftArrowTimer <= 0) leftArrow = false;
    }
    if (rightArrow) {
        rightArrowTimer -= seconds;
        if (rightArrowTimer <= 0) rightArrow = false;
    }
}

void CRover::RechargeShields(f32 seconds, CCockpitScreenShield* shieldScreen) {
    const ColourEffectTable& table = GameData().colourEffect;
    for (const CModule& module : slots) {
        // With two active shields the body runs twice per step, so the charge is added twice and
        // limited by each module's cap in slot order.
        if (module.type != kModuleShield || !module.active) continue;
        for (u32 c = 0; c < 6; ++c) {
            shields[c] += seconds * shieldRechargeRate * 0.03f;
            // A shield of no valid colour reads the neutral row.
            const f32 cap = static_cast<f32>(module.power) * (1.0f + 0.2f * table.At(module.colour, static_cast<s32>(c)));
            // Power 10 with a table entry of 1 gives a cap of 12. A charge above the cap, for
            // instance after a change of module, drops to it at once.
            if (shields[c] >= cap) shields[c] = cap;
            if (shieldScreen) shieldScreen->levels[c] = SaturatedU32(shields[c]);
        }
    }
}

void CRover::RechargeEnergy(f32 seconds) {
    // Efficiency times power equal to 10 matches the rate without a battery, since 10 * 0.00003 =
    // 0.0003; a smaller product recharges more slowly than none.
    if (const CModule* battery = FindActiveModule(kModuleBattery))
        energy += static_cast<f32>(battery->efficiency) * static_cast<f32>(battery->power) * energyRechargeRate *
                  rechargeFactor * seconds * 0.00003f;
    else
        energy += energyRechargeRate * rechargeFactor * seconds * 0.0003f;
    if (energy > maximumEnergy) energy = maximumEnergy;
}

void CRover::Drive(CDranth& dranth, f32 seconds, CCockpitScreenMovement* movement) {
    CGameData& game = GameData();
    ISound* sound = WorldHost().Sound();
    if (forwardArrow || KeyDown(kDriveForward)) {
        // The sound starts only on the change from standing to moving, since this branch runs on
        // each step while the key is held.
        if (!moving) game.PlaySound3D(PositionOf(*this), "Motor", true);
        moving = true;
        if (movement) movement->forward = true;
    }
    // Checked second, so that stop wins when both are held.
    if (stopArrow || KeyDown(kDriveStop)) {
        if (moving && sound) sound->Stop(SoundHandle("Motor"));
        moving = false;
        if (movement) movement->forward = false;
    }

    if (moving) {
        // This local target is the point the rover looks at and hides the member target, which is
        // the object to loot.
        CVector3 position, target;
        GetPosition(position);
        GetTarget(target);
        // FollowGround puts that point one forward vector ahead, so the difference in z measures
        // the slope.
        const s32 gear = GearFor(target.z - position.z);
        if (movement) movement->speedStep = gear;
        if (sound) sound->SetFrequency(SoundHandle("Motor"), (gear + 60) * 128);
        // Gear 4 drives at full speed, gear 1 at 0.7 and gear 8 at 1.4 times it.
        const f32 factor = 0.6f + 0.1f * static_cast<f32>(gear);
        ForEachTimePiece(seconds, kLongestPiece, [&](f32 piece) {
            CVector3 forward;
            GetForward(forward);
            CVector3 delta = forward * (speed * factor * piece);
            // The obstacle check may change delta, so the height test below must come after it and
            // judge the place really reached.
            KeepClearOfObstacles(dranth, delta);
            // A piece that would end on ground that is too high is dropped, while moving stays set
            // and the motor runs on.
            if (dranth.GetHeightAt(PositionOf(*this) + delta) <= kHighestDrivable) Move(delta);
        });
    } else if (movement) {
        movement->speedStep = 0;
    }

    const bool left = leftArrow || KeyDown(kTurnLeft);
    if (left) {
        heading -= seconds * turnRate;
        // Keeps the heading within -180 to 180: -181 becomes 179.
        if (heading < -180.0f) heading += 360.0f;
    }
    const bool right = rightArrow || KeyDown(kTurnRight);
    if (right) {
        heading += seconds * turnRate;
        if (heading > 180.0f) heading -= 360.0f;
    }
    if (movement) {
        movement->left = left;
        movement->right = right;
    }
    // turnSoundOn remembers whether the loop is playing, so it is started and stopped once per
    // turn and not on each step.
    if (!left && !right && turnSoundOn) {
        if (sound) sound->StopChannel(kLoopChannel);
        turnSoundOn = false;
    } else if ((left || right) && !turnSoundOn) {
        turnSoundOn = true;
        game.PlaySound3D(PositionOf(*this), "Turn", true);
    }
}

void CRover::KeepClearOfObstacles(const CDranth& dranth, CVector3& delta) const {
    const CVector3 start = PositionOf(*this);
    const CVector3 end = start + delta;
    const f32 monolithRadius = 2.0f * WorldHost().MeshBounds("Monolith").Width();
    for (const CGameObject* object : dranth.objects) {
        f32 radius;
        if (object->kind == kKindHulk)
            radius = kHulkRadius * dranth.cellSize;
        else if (object->kind == kKindMonolith)
            radius = monolithRadius;
        else
            continue;
        // A radius of 0 would divide by zero in scale below.
        if (!(radius > 0)) continue;
        CVector3 centre = PositionOf(*object);
        // Heights are levelled, so the test is made in the plane and the rover's height above the
        // obstacle does not count.
        centre.z = start.z;
        CVector3 later, earlier;
        const int crossings = IntersectLineCircle(start, end, centre, radius, later, earlier);
        if (crossings == 0) continue;
        CVector3 point = later;
        if (crossings == 2) {
            const CVector3 toLater = later - start, toEarlier = earlier - start;
            // The nearer of the two to the start; the first one found on a tie.
            if (toEarlier.x * toEarlier.x + toEarlier.y * toEarlier.y < toLater.x * toLater.x + toLater.y * toLater.y)
                point = earlier;
        }
        // Stretches a point on the circle to half a unit outside it: with radius 9.5 the factor is
        // 10 / 9.5, which puts the point 10 from the centre.
        const f32 scale = (radius + kClearance) / radius;
        // A crossing counts only if it lies within this piece of the move, not further along the
        // line.
        if (IsBetween2D(point, start, end)) {
            // The piece would cross the circle: it ends just outside it instead.
            delta.x = centre.x + (point.x - centre.x) * scale - start.x;
            delta.y = centre.y + (point.y - centre.y) * scale - start.y;
            return;
        }
        // Measured from the start, because a rover already inside the margin may have no crossing
        // within its piece.
        const f32 dx = start.x - centre.x, dy = start.y - centre.y;
        if (std::sqrt(dx * dx + dy * dy) < radius + kClearance) {
            // Already too close: pushed out along the line from the centre.
            delta.x = centre.x + dx * scale - start.x;
            delta.y = centre.y + dy * scale - start.y;
        }
    }
}

bool CRover::Climb(f32 seconds) {
    CGameData& game = GameData();
    IMusic* music = WorldHost().Music();
    // With a Walkman the music fades from 100 to 0 over three seconds, about 50 at 1.5 s, and is
    // then stopped.
    if (music && FindActiveModule(kModuleWalkman)) {
        if (liftTimer < kWalkmanFade)
            music->SetVolume(static_cast<int>(100.0f - liftTimer * kVolumePerSecond));
        else
            music->Stop();
    }
    // The interpolated value is added as this step's rise; it is not a height above the ground.
    Move(CVector3(0, 0, climb.Advance(seconds)));
    Rotate(CVector3(0, 0, 1), seconds * kLiftTurnRate);
    Pitch(seconds * kLiftTurnRate);
    ISound* sound = WorldHost().Sound();
    // True only in the step that passes 3.5 s, so the sound plays once. It needs the old
    // liftTimer, so it must stay above the addition.
    if (sound && liftTimer < kLiftOffShutterCloses && liftTimer + seconds >= kLiftOffShutterCloses)
        sound->Play(SoundHandle("Shutter.Close"), 0);
    liftTimer += seconds;
    if (liftTimer < kLiftOffLength) return false;
    liftingOff = false;
    if (CEventQueue* queue = WorldHost().Queue())
        queue->PostEvent("App.ChangeState", game.goalReached ? "GSShip( Extro=1 )" : "GSShip");
    return true;
}

void CRover::FindTarget(const CDranth& dranth) {
    const CVector3 position = PositionOf(*this);
    // The range is kept squared to avoid a root: with cells of 10 units it is 200, or about 14
    // units.
    const f32 range2 = kTargetRangeCells2 * dranth.cellSize * dranth.cellSize;
    f32 best = kNoTargetYet;
    CGameObject* nearest = nullptr;
    for (CGameObject* object : dranth.objects) {
        if (object->kind != kKindHulk && object->kind != kKindMonolith) continue;
        // A hulk that is breaking apart is about to leave the list: nothing to loot.
        if (object->kind == kKindHulk && static_cast<const CHulk*>(object)->shattered) continue;
        const CVector3 offset = PositionOf(*object) - position;
        const f32 d2 = Dot(offset, offset);
        // The strict comparison keeps the first object found when two are equally near.
        if (d2 < range2 && d2 < best) {
            best = d2;
            nearest = object;
        }
    }
    // Written on each search, also with null, so the pointer does not outlast the step in which
    // the object was last found in the list.
    target = nearest;
    targetInRange = nearest != nullptr;
}

void CRover::Land(const CDranth& dranth, f32 seconds) {
    IMusic* music = WorldHost().Music();
    // The music comes back two seconds into the landing and reaches almost full volume at five.
    if (music && FindActiveModule(kModuleWalkman) && liftTimer >= kLandingMusicStart) {
        if (!music->IsPlaying()) music->Resume(1);
        music->SetVolume(static_cast<int>((liftTimer - kLandingMusicStart) * kVolumePerSecond));
    }
    liftTimer += seconds;
    // The ground is read again on each step, so the descent ends at the ride height over the spot
    // where the rover is.
    const f32 ground = dranth.GetHeightAt(PositionOf(*this)) + kRideHeight * dranth.cellSize;
    if (liftTimer < descent.duration) {
        // Rewound first because liftTimer is the whole time since the landing began, not this
        // step's share.
        descent.Reset();
        SetPositionZ(ground + descent.Advance(liftTimer));
    } else {
        landing = false;
        // The lift-off uses the same timer; LiftOff refuses to start during a landing, so the two
        // uses do not overlap.
        liftTimer = 0;
        SetPositionZ(ground);
    }
}

void CRover::FollowGround(const CDranth& dranth, f32 seconds) {
    const f64 h = heading * kDegreesToRadiansExact;
    CVector3 position, forward, up;
    GetPosition(position);
    GetForward(forward);
    GetUp(up);
    const CVector3 normal = dranth.GetGroundNormal(position);
    const f32 ground = dranth.GetHeightAt(position);
    // Ground that is too high to drive on counts as 25, so the nose does not tip up towards a
    // cliff.
    const f32 ahead = std::min(dranth.GetHeightAt(position + forward), kHighestDrivable);
    CVector3 wanted(static_cast<f32>(std::cos(h)), static_cast<f32>(std::sin(h)), ahead - ground);
    if (wanted.Length() > 0) wanted = Normalized(wanted);
    // Eased towards the heading and the ground's lean, a little more in a longer step.
    const f32 keep = 0.999f - seconds, take = 1.0f - keep;
    // A step of 0.02 s keeps 0.979 of the old direction and takes 0.021 of the wanted one, so the
    // view turns after the heading with a slight lag.
    const CVector3 newForward = forward * keep + wanted * take;
    CVector3 newUp = up * keep + normal * take;
    // Limits the sideways parts of the up vector, so steep ground cannot tip the view far over.
    newUp.x = std::max(-0.2f, std::min(0.2f, newUp.x));
    newUp.y = std::max(-0.2f, std::min(0.2f, newUp.y));
    const CVector3 riding(position.x, position.y, ground + kRideHeight * dranth.cellSize);
    // The second argument is the look-at point from which Drive takes its slope on the next step.
    Set(riding, riding + newForward, newUp);
}

void CRover::LiftOff() {
    // The landing and lifting tests also protect liftTimer, which a second start would set back to
    // 0.
    if (saucersPresent || robotOut || landing || liftingOff) return;
    liftingOff = true;
    liftTimer = 0;
    climb.from = 0.0f;
    climb.to = 2.0f;
    climb.duration = 5.0f;
    climb.Reset();
    moving = false;
    if (ISound* sound = WorldHost().Sound()) {
        sound->StopChannel(kMotorChannel);
        sound->StopChannel(kLoopChannel);
    }
    // Channel 2 carried the turn loop: it has to start again after landing.
    turnSoundOn = false;
    shutdownRolling = true;
    // Skips the two seconds of waiting, so the first screen starts to roll at once.
    rollTimer = kRollStart;
    if (CDranth* dranth = GameData().currentDranth) {
        // Saved now because Climb will lift and turn the rover away from the place where it stood.
        GetPosition(dranth->savedPosition);
        dranth->savedHeading = heading;
    }
    if (ISound* sound = WorldHost().Sound()) sound->Play(SoundHandle("LiftOff"), 0);
}

u32 CRover::CountFoundBonusItems() const {
    u32 count = 0;
    for (const auto& dranth : found)
        for (u32 flag : dranth) count += flag;
    return count;
}
