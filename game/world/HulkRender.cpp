// Drawing a hulk with its model, and a shattered hulk's debris as yellow light rays.
#include "Hulk.h"
#include "ScoresAndNames.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"
#include <cmath>

namespace {

// Turns (p, q) by an angle given by its cosine and sine.
void Turn(f32& p, f32& q, f64 c, f64 s) {
    f64 np = p * c - q * s;
    f64 nq = p * s + q * c;
    p = static_cast<f32>(np);
    q = static_cast<f32>(nq);
}

// A corner of a debris ray turned about x by a, in the x-z plane by b, about z by c.
CVector3 TurnCorner(CVector3 v, const DebrisPiece& piece) {
    f64 a = piece.a * kDegreesToRadiansExact, b = piece.b * kDegreesToRadiansExact, c = piece.c * kDegreesToRadiansExact;
    Turn(v.y, v.z, std::cos(a), std::sin(a));
    Turn(v.x, v.z, std::cos(b), std::sin(b));
    Turn(v.x, v.y, std::cos(c), std::sin(c));
    return v;
}

} // namespace

void CHulk::Render(IRenderer* renderer) {
    const std::string name = GetHulkModelName(model);
    renderer->SetTexture(0, WorldHost().Image(name));
    if (IVertexBuffer* buffer = WorldHost().MeshBuffer(name)) renderer->RenderVertexBuffer(buffer, 0, 0);
    if (!shattered) return;

    renderer->SetState(kStateDepthWrite, kValueOff, 0);
    renderer->SetState(kStateLighting, kValueOff, 0);
    renderer->SetState(kStateCullMode, kValueCullNone, 0);
    renderer->SetBlendPreset(kBlendAlphaBlended);
    renderer->SetTexture(0, WorldHost().Image("Deko"));
    // The rays start from the middle of the hulk's height; without its model's mesh it has
    // no height and they start from its origin.
    const f32 lift = localBounds.IsEmpty() ? 0.0f : (localBounds.max.z - localBounds.min.z) * 0.5f;
    for (const DebrisPiece& piece : debris) {
        CVector3 corners[3] = {CVector3(-2, 0, piece.distance), CVector3(0, 0, 0), CVector3(2, 0, piece.distance)};
        for (CVector3& corner : corners) {
            corner = TurnCorner(corner, piece);
            corner.z += lift;
        }
        renderer->DrawTriangle3D(&corners[0], &corners[1], &corners[2], 0.3984375f, 0.2578125f, 0.453125f, 0.40625f,
                                 0.5078125f, 0.2578125f, 0x00FFFF00, 0xFFFFFF00, 0x00FFFF00);
    }
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    renderer->SetState(kStateDepthWrite, kValueOn, 0);
    renderer->SetState(kStateLighting, kValueOn, 0);
    renderer->SetState(kStateCullMode, kValueCullCounterClockwise, 0);
}
