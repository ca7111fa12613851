// Drawing a Dranth: fog, terrain, opaque objects, then translucent ones farthest first.
#include "Dranth.h"

void CDranth::Render(IRenderer*) {}
