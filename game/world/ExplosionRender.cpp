// Drawing an explosion: its debris, and during the first half second the animated flash.
#include "Explosion.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/TextFormatter.h"

void CExplosion::Render(IRenderer* renderer) {
    renderer->SetState(kStateLighting, kValueOff, 0);
    if (debris) debris->Render();
    // Every creator starts the lifetime at 5 seconds; the flash runs 16 frames at 32 a second.
    if (lifetime > 4.5f) {
        renderer->SetBlendPreset(kBlendAlphaTestedBlended);
        matrix4 view;
        renderer->GetTransform(&view, kTransformView);
        CVector3 at;
        GetPosition(at);
        matrix4 billboard;
        billboard.setTransposedWithTranslation(view, at);
        renderer->SetTransform(kTransformWorld, &billboard);
        s32 frame = 1 + static_cast<s32>((5.0f - lifetime) * 32.0f);
        CImageSection flash = WorldHost().Section(AddInt(MakeFormatter("Explosion.%1%"), frame).Str());
        const CVector3 corners[4] = {CVector3(-20, 20, 0), CVector3(20, 20, 0), CVector3(-20, -20, 0),
                                     CVector3(20, -20, 0)};
        renderer->DrawImageSection3D(&corners[0], &corners[1], &corners[2], &corners[3], &flash, 0xFFFFFFFF,
                                     0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, -1);
    }
    renderer->SetState(kStateLighting, kValueOn, 0);
}

// Each particle a "Deco.Debris" quad standing on its point, facing the camera, shrinking
// as it ages. The explosion has switched lighting off.
void CDebrisParticleSystem::Render() {
    IRenderer* renderer = WorldHost().Renderer();
    if (!renderer) return;
    matrix4 view;
    renderer->GetTransform(&view, kTransformView);
    matrix4 billboard;
    billboard.setTransposedWithTranslation(view, centre);
    renderer->SetTransform(kTransformWorld, &billboard);
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    CImageSection piece = WorldHost().Section("Deco.Debris");
    for (CParticle* particle : particles) {
        billboard.setTransposedWithTranslation(view, centre + particle->position);
        renderer->SetTransform(kTransformWorld, &billboard);
        f32 s = (particle->life + 1.0f) * 0.5f;
        const CVector3 corners[4] = {CVector3(-s / 2, s, 0), CVector3(s / 2, s, 0), CVector3(-s / 2, 0, 0),
                                     CVector3(s / 2, 0, 0)};
        u32 c = particle->colour;
        renderer->DrawImageSection3D(&corners[0], &corners[1], &corners[2], &corners[3], &piece, c, c, c, c, -1);
    }
}
