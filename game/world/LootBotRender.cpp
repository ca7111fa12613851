// Drawing the loot robot and, 3 units below it, the module it carries.
#include "LootBot.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"

void CLootBot::Render(IRenderer* renderer) {
    renderer->SetTexture(0, WorldHost().Image("Karvex"));
    if (IVertexBuffer* buffer = WorldHost().MeshBuffer("LootBot")) renderer->RenderVertexBuffer(buffer, 0, 0);
    if (module.IsEmpty()) return;
    // Left set: the Dranth's drawing sets the world transform for each object anyway.
    matrix4 world;
    renderer->GetTransform(&world, kTransformWorld);
    matrix4 below;
    below[14] = -3.0f;
    world.multiply(below);
    renderer->SetTransform(kTransformWorld, &world);
    if (IVertexBuffer* buffer = WorldHost().MeshBuffer("Module")) renderer->RenderVertexBuffer(buffer, 0, 0);
}
