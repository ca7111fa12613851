// Drawing a hulk and its debris rays.
#include "Hulk.h"

void CHulk::Render(IRenderer*) {}
