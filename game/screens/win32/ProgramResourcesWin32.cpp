/*
 * Loads a cursor resource by number, from the running executable if module is null.
 */
#include "../ProgramResources.h"
#include <windows.h>

HCURSOR LoadProgramCursor(HINSTANCE module, u32 resourceId) {
    return LoadCursorA(module ? module : GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId));
}
