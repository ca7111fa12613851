// Drawing the loot robot and the module it carries.
#include "LootBot.h"

void CLootBot::Render(IRenderer*) {}
