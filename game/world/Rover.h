#pragma once
// The player's rover: a game object of kind 3 owned by the game data and placed in the
// current Dranth's list. Its update drives it (Rover.cpp); its modules, shields, hits and
// robot are RoverModules.cpp; its save-game record RoverSave.cpp. The rover is the camera
// and is never drawn.
#include "GameObject.h"
#include "Interpolator.h"
#include "MemberCallback.h"
#include "Module.h"
#include "Serializable.h"
#include <vector>

class CCockpitScreen;
class CCockpitScreenMovement;
class CCockpitScreenShield;
class CLaserShot;
class CLootBot;

// The lift-off takes five seconds; 3.5 s into it the shutter sound plays and the cockpit
// starts closing its shutter, which is shut as the lift-off ends.
const f32 kLiftOffLength = 5.0f;
const f32 kLiftOffShutterCloses = 3.5f;

class CRover : public CGameObject, public ISerializable {
public:
    static const u32 kSlots = 6;

    // Six empty slots, the six standard screens, the interpolators started, box
    // (-5, -5, -10) to (5, 5, 10).
    CRover();
    // Deletes the screens; a robot that is out belongs to the Dranth.
    ~CRover() override;

    // Driving, energy, lift-off and landing.
    void Update(CDranth* dranth, f32 seconds) override;
    // Starts the lift-off when no saucers are present, no robot is out and the rover
    // neither lands nor lifts off.
    void LiftOff();

    // Modules.
    void ApplyModules();
    void ApplyGenerator();
    void ResetShields();
    // The first active module of type, or null.
    CModule* FindActiveModule(u32 type);
    CCockpitScreen* FindScreen(s32 screenKind);
    bool CanFreeze();
    void Freeze();
    // slot -1: the first empty one. Answers the slot or -1.
    s32 InstallModule(const CModule& module, s32 slot);
    s32 InstallCargoModule();
    void ActivateModule(u32 slot);
    void DeactivateModule(u32 slot);
    bool RemoveModule(u32 slot);
    void ToggleModule(u32 slot);
    // A hostile shot hit the rover.
    void TakeHit(CLaserShot* shot);
    void DeployLootBot();
    // The robot's completion: with the robot its module goes into the cargo; null means
    // the robot was lost.
    void TakeLootBotModule(CLootBot* robot);

    // Save games.
    bool Load(CStream* stream) override;
    bool Save(CStream* stream) override;

    // The sum of the 100 found flags.
    u32 CountFoundBonusItems() const;

    CMemberCallback<> modulesChanged;
    std::vector<CModule> store;
    f32 turnRate = 25.0f;
    f32 speed = 40.0f;
    s32 laserColour = kColourNone;
    s32 shieldRow = kColourNone;
    f32 heading = -90.0f; // degrees, -180 to 180
    bool targetInRange = false;
    bool robotAboard = true;
    bool turnSoundOn = false;
    CGameObject* target = nullptr;
    CLootBot* robotOut = nullptr;
    CModule slots[kSlots];
    // Panel positions 0 to 5: hulk radar, blank, movement, power, blank, shield array.
    CCockpitScreen* screens[kSlots] = {};
    CModule cargo;
    s32 score = 0;
    s32 screenOfSlot[kSlots] = {-1, -1, -1, -1, -1, -1};
    f32 shields[6] = {};
    f32 shieldRechargeRate = 0.0f;
    f32 rechargeFactor = 100.0f;
    f32 energyRechargeRate = 0.0f;
    bool liftingOff = false;
    bool moving = false;
    bool saucersPresent = false;
    bool landing = false;
    f32 guardianTimer = 60.0f;
    f32 liftTimer = 0.0f;
    CEaseInInterpolator climb;
    CInterpolator descent;
    CEaseInInterpolator shutdownRoll;
    CInterpolator startupRoll;
    u32 defaultGeneratorPower = 10;
    u32 laserPower = 0;
    f32 energy = 0.0f;
    f32 maximumEnergy = 6.0f;
    bool startupRolling = false;
    bool shutdownRolling = false;
    f32 rollTimer = 0.0f;
    f32 rollOffsets[6] = {};
    f32 rollSpeeds[6] = {320.0f, 320.0f, 320.0f, 320.0f, 320.0f, 320.0f};
    f32 screenFlashes[6] = {};
    // Set by a new game so that its first start-up is shown in full.
    bool startupFlag = false;
    f32 hitFlash = 0.0f;
    u32 hitFlashColour = 0xFFFFFFFF;
    bool leftArrow = false;
    bool rightArrow = false;
    bool forwardArrow = false;
    bool stopArrow = false;
    f32 leftArrowTimer = 0.0f;
    f32 rightArrowTimer = 0.0f;
    // [Dranth 1-20 as 0-19][item 0-4]: 1 when found.
    u32 found[kBonusDranths][kBonusItemsPerDranth] = {};

private:
    // The steps of Update (Rover.cpp).
    void UpdateScreenRoll(f32 seconds);
    void RechargeShields(f32 seconds, CCockpitScreenShield* shieldScreen);
    void RechargeEnergy(f32 seconds);
    void Drive(CDranth& dranth, f32 seconds, CCockpitScreenMovement* movement);
    // Shortens or turns delta's x and y so that the move stays outside hulks and the monolith.
    void KeepClearOfObstacles(const CDranth& dranth, CVector3& delta) const;
    // One step of the lift-off; true when it has ended (the ship is requested).
    bool Climb(f32 seconds);
    void FindTarget(const CDranth& dranth);
    void Land(const CDranth& dranth, f32 seconds);
    void FollowGround(const CDranth& dranth, f32 seconds);
};
