/*
 * Supplies no cursor: every module and id gets null.
 */
#include "../ProgramResources.h"

HCURSOR LoadProgramCursor(HINSTANCE, u32) { return nullptr; }
