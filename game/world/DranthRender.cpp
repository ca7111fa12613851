// Drawing a Dranth as the rover sees it: fog in the sky's colour, the canyon floor and the
// hills, the opaque objects in list order, then the translucent ones farthest first.
#include "Dranth.h"
#include "GameObject.h"
#include "Rover.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Registry.h"
#include <cstring>
#include <map>

namespace {

u32 FloatBits(f32 value) {
    u32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Read on every use, so that the options screen's change counts at once.
bool FlatMode() { return WorldHost().Settings().GetInt("FlatMode") != 0; }

BlendPreset OpaquePreset() { return FlatMode() ? kBlendOpaqueVertexColour : kBlendOpaqueTextured; }

void DrawObject(IRenderer* renderer, CGameObject* object) {
    matrix4 world;
    object->GetWorldMatrix(world);
    renderer->SetTransform(kTransformWorld, &world);
    object->Render(renderer);
}

} // namespace

void CDranth::Render(IRenderer* renderer) {
    if (!renderer || !rover) return;
    renderer->SetState(kStateFog, kValueOn, 0);
    renderer->SetState(kStateFogColour, colour, 0);
    renderer->SetState(kStateFogVertexMode, kValueFogLinear, 0);
    renderer->SetState(kStateFogStart, FloatBits(static_cast<f32>(fogNear)), 0);
    renderer->SetState(kStateFogEnd, FloatBits(1000.0f), 0);
    renderer->SetBlendPreset(OpaquePreset());
    renderer->SetState(kStateDepthTest, kValueOn, 0);
    renderer->SetState(kStateLighting, kValueOn, 0);

    matrix4 projection;
    projection.setPerspective(45.0f,
                              static_cast<f32>(static_cast<u32>(renderer->GetWidth())) /
                                  static_cast<f32>(static_cast<u32>(renderer->GetHeight())),
                              1.0f, 1000.0f);
    renderer->SetTransform(kTransformProjection, &projection);
    matrix4 identity;
    renderer->SetTransform(kTransformWorld, &identity);
    // The camera is the rover itself.
    matrix4 view;
    rover->GetScaledMatrix(view);
    renderer->SetTransform(kTransformView, &view);

    renderer->SetTexture(0, WorldHost().Section("Ground.1").texture);
    if (canyonBuffer) renderer->RenderVertexBuffer(canyonBuffer, 0, 0);
    // The hills blend out where their corners carry a low alpha.
    if (!FlatMode()) renderer->SetBlendPreset(kBlendAlphaBlended);
    renderer->SetTexture(0, WorldHost().Image("Hills"));
    if (hillsBuffer) renderer->RenderVertexBuffer(hillsBuffer, 0, 0);

    for (CGameObject* object : objects) {
        if (object->translucent != 0) continue;
        renderer->SetBlendPreset(OpaquePreset());
        DrawObject(renderer, object);
    }

    CVector3 eye;
    rover->GetPosition(eye);
    std::multimap<f32, CGameObject*> byDistance;
    for (CGameObject* object : objects) {
        if (object->translucent != 1) continue;
        CVector3 at;
        object->GetPosition(at);
        CVector3 d = at - eye;
        byDistance.insert(std::make_pair(Dot(d, d), object));
    }
    // Farthest first; among equal distances the later object of the list comes first.
    for (auto it = byDistance.rbegin(); it != byDistance.rend(); ++it) DrawObject(renderer, it->second);
}
