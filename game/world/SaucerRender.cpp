// Drawing a saucer in its colour, pulsing while frozen.
#include "Saucer.h"

void CSaucer::Render(IRenderer*) {}
