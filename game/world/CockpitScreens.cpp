// What the cockpit screens compute in their updates.
#include "CockpitScreens.h"

void CCockpitScreenHulkRadar::Update(CRover*, CDranth*, f32) {}

void CCockpitScreenBonus::Update(CRover*, CDranth*, f32) {}
