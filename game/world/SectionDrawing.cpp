/*
 * Looks the section up by name on every call and passes the renderer, which must not be null, a
 * pointer to a local that ends with the call.
 */
#include "SectionDrawing.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"

void DrawSection(IRenderer* renderer, const std::string& name, s32 x, s32 y, u32 colour) {
    CImageSection section = WorldHost().Section(name);
    renderer->DrawImageSection(x, y, &section, colour, -1, -1, -1, 0.0f);
}
