#include "ModuleDrawing.h"

void DrawModule(const CModule*, IRenderer*, s32, s32, u32, f32) {}
