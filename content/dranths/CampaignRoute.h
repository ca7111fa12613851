#pragma once
// The drives a scripted player follows through a Classic campaign: in the Dranth of the
// alien Base, to the Bomb that lies near the start, then on from it to the Base. A test
// fixture, never part of the game folder.
#include "DranthRoute.h"
#include "game/world/WorldTypes.h"

#include <string>
#include <vector>

struct CampaignVisit {
    int number;
    char hulk;
    u32 type; // the hulk's module type
    DranthRoute route;
};

// The Bomb first, then the Base, both in the Base's Dranth; fewer than two visits when a
// drive is missing.
std::vector<CampaignVisit> PlanClassicCampaign();
// Writes folder/data/campaign-route.txt; false, with a message on stderr, when it cannot.
bool WriteCampaignRoute(const std::string& folder);
