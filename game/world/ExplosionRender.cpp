// Drawing an explosion's flash and its debris.
#include "Explosion.h"

void CExplosion::Render(IRenderer*) {}

void CDebrisParticleSystem::Render() {}
