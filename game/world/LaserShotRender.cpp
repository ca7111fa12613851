// Drawing a laser shot's streak.
#include "LaserShot.h"

void CLaserShot::Render(IRenderer*) {}
