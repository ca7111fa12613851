// The rover's equipment: slots, module effects, shields, hits, freezing and the robot.
#include "Rover.h"
#include "CockpitScreens.h"
#include "LaserShot.h"
#include "LootBot.h"

void CRover::ApplyModules() {}

void CRover::ApplyGenerator() {}

void CRover::ResetShields() {}

CModule* CRover::FindActiveModule(u32) { return nullptr; }

CCockpitScreen* CRover::FindScreen(s32) { return nullptr; }

bool CRover::CanFreeze() { return false; }

void CRover::Freeze() {}

s32 CRover::InstallModule(const CModule&, s32) { return -1; }

s32 CRover::InstallCargoModule() { return -1; }

void CRover::ActivateModule(u32) {}

void CRover::DeactivateModule(u32) {}

bool CRover::RemoveModule(u32) { return false; }

void CRover::ToggleModule(u32) {}

void CRover::TakeHit(CLaserShot*) {}

void CRover::DeployLootBot() {}

void CRover::TakeLootBotModule(CLootBot*) {}
