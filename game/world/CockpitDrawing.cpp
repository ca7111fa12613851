#include "CockpitDrawing.h"

void DrawCockpit(IRenderer*, bool, bool) {}
