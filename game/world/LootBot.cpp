// The loot robot's flight and work.
#include "LootBot.h"
#include "WorldHost.h"

CLootBot::CLootBot() {
    kind = kKindLootBot;
    localBounds = WorldHost().MeshBounds("LootBot");
}

void CLootBot::Recall() {}

void CLootBot::Update(CDranth*, f32) {}
