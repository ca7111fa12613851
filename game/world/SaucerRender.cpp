// Drawing a saucer in its colour, pulsing while frozen.
#include "Saucer.h"
#include "ScoresAndNames.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"
#include "quellax/graphics/Palette.h"
#include <cmath>

// The pulse needs no timer of its own: CSaucer::Update counts freezeTime down in seconds, so one
// cycle lasts about 6.3 s and brightness nears 120 percent as the thaw comes.
void CSaucer::Render(IRenderer* renderer) {
    u32 c = GetModuleColour(colour);
    // Between 40 and 120 percent brightness.
    if (frozen) c = ScaleColour(c, static_cast<u32>(static_cast<s32>(std::cos(freezeTime) * 40.0f + 80.0f)));
    RenderMaterial material;
    material.diffuse = c;
    material.ambient = c;
    renderer->SetMaterial(&material);
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    renderer->SetTexture(0, WorldHost().Image(meshName));
    if (IVertexBuffer* buffer = WorldHost().MeshBuffer(meshName)) renderer->RenderVertexBuffer(buffer, 0, 0);
    // Replaces the saucer's tint with a grey ambient, so its colour does not stay set as the
    // renderer's material after this call.
    RenderMaterial plain;
    plain.ambient = 0xFF808080;
    renderer->SetMaterial(&plain);
}
