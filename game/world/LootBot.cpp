// The loot robot's flight and work.
#include "LootBot.h"
#include "WorldHost.h"

CLootBot::CLootBot() {
    kind = kKindLootBot;
    localBounds = WorldHost().MeshBounds("LootBot");
}

void CLootBot::Recall() {
    if (state != kFlyOut && state != kWork) return;
    // The return leg starts where the robot gives up.
    GetPosition(destination);
    timer = 0;
    travelled = 0;
    state = kTurn;
}

void CLootBot::Update(CDranth*, f32) {}
