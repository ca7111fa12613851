// Drawing the cockpit screens.
#include "CockpitScreens.h"

void CCockpitScreen::Render(IRenderer*, s32, s32) {}

void CCockpitScreenHulkRadar::Render(IRenderer*, s32, s32) {}

void CCockpitScreenShield::Render(IRenderer*, s32, s32) {}

void CCockpitScreenMovement::Render(IRenderer*, s32, s32) {}

void CCockpitScreenPower::Render(IRenderer*, s32, s32) {}

void CCockpitScreenMapper::Render(IRenderer*, s32, s32) {}

void CCockpitScreenBonus::Render(IRenderer*, s32, s32) {}
