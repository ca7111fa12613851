// Drawing bonus items and the monolith.
#include "Bonus.h"

void CBonus::Render(IRenderer*) {}

void CMonolith::Render(IRenderer*) {}
