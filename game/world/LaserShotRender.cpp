// Drawing a laser shot's streak: twenty camera-facing glow quads trailing behind it, the
// gaps growing, added to what lies behind.
#include "LaserShot.h"
#include "ScoresAndNames.h"
#include "WorldHost.h"
#include "quellax/core/IRenderer.h"

void CLaserShot::Render(IRenderer* renderer) {
    renderer->SetState(kStateLighting, kValueOff, 0);
    // The quads overlap, so with depth writes on, one could hide those drawn after it instead of
    // adding to them.
    renderer->SetState(kStateDepthWrite, kValueOff, 0);
    renderer->SetBlendPreset(kBlendAdditiveByAlpha);
    matrix4 view;
    renderer->GetTransform(&view, kTransformView);
    u32 argb = GetModuleColour(colour);
    CImageSection glow = WorldHost().Section("Laser.Glow");
    CVector3 at, forward;
    GetPosition(at);
    GetForward(forward);
    const CVector3 corners[4] = {CVector3(-1, 1, 0), CVector3(1, 1, 0), CVector3(-1, -1, 0), CVector3(1, -1, 0)};
    for (int n = 0; n < 20; ++n) {
        matrix4 billboard;
        // The transpose of the view's rotation is its inverse, which turns the quad to face the
        // camera; the translation puts it at its place on the streak.
        billboard.setTransposedWithTranslation(view, at);
        renderer->SetTransform(kTransformWorld, &billboard);
        renderer->DrawImageSection3D(&corners[0], &corners[1], &corners[2], &corners[3], &glow, argb, argb, argb, argb,
                                     -1);
        // Steps of 0.3, 0.6, 0.9 and so on put the twentieth quad 0.3 x 190 = 57 units behind the
        // first, for a unit forward vector.
        at = at - forward * (0.3f * static_cast<f32>(n + 1));
    }
    renderer->SetState(kStateDepthWrite, kValueOn, 0);
}
