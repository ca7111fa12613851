// The ship's scene and the droid's animation: key poses blended one after another from a
// queue, the two glow lights that follow the table module, and the drawing of it all.
#include "GameApp.h"
#include "Ship.h"
#include "game/world/CockpitDrawing.h"
#include "game/world/ModuleDrawing.h"
#include "quellax/gui/Label.h"
#include <cstdio>
#include <cstdlib>

namespace {

// Measured in path units per second, where one unit is one segment of glowPath.
const f32 kGlowSpeed = 5.0f;
// The first light's place while the table is empty; the second then rests at 1.2 + 0.6 = 1.8.
const f32 kGlowRest = 1.2f;
const f32 kGlowSpacing = 0.6f;

void DrawMesh(IRenderer* renderer, const char* name) {
    renderer->RenderVertexBuffer(GetGameApp().GetMeshObject(name), 0, 0);
}

// Writes only the offset and relies on a new matrix4 being the identity.
matrix4 Translation(f32 x, f32 y, f32 z) {
    matrix4 out;
    out.m[12] = x;
    out.m[13] = y;
    out.m[14] = z;
    return out;
}

matrix4 RotationZ(f32 degrees) {
    matrix4 out;
    out.setRotationZ(degrees);
    return out;
}

// The first matrix takes effect first: a rotation followed by a translation turns a mesh about its
// own origin and then moves it. Swapped, the mesh would swing around the scene's origin.
matrix4 Product(const matrix4& first, const matrix4& second) {
    matrix4 out;
    MatrixMultiply(first, out, second);
    return out;
}

// The joint's own frame (its matrix in the pose) placed in its parent's: local x parent,
// so the joint's rotation and offset apply first. Drawn with mesh; answers the frame.
matrix4 DrawJoint(IRenderer* renderer, const CTransformNode& pose, const std::string& path, const matrix4& parent,
                  const char* mesh) {
    matrix4 local;
    pose.GetByPath(path).GetMatrix(local);
    const matrix4 world = Product(local, parent);
    renderer->SetTransform(kTransformWorld, &world);
    DrawMesh(renderer, mesh);
    return world;
}

} // namespace

// Appends to the queue, so poses added during a running animation play after it.
void GSShip::QueuePoses(const std::vector<KeyPose>& poses) {
    const CTransformNode* trees = GetGameApp().poses;
    for (const KeyPose& key : poses) poseQueue.push_back(CTobrekPose(trees[key.pose], key.rate));
}

// A blend of 1 means that the droid has arrived at toPose. The call that finds this only takes the
// next pose from the queue, and the movement begins with the following call.
void GSShip::BlendPoses(float seconds) {
    if (poseBlend >= 1.0f) {
        if (poseQueue.empty()) return; // the droid holds its pose
        fromPose = currentPose;
        toPose = poseQueue.front();
        poseQueue.pop_front();
        poseBlend = 0.0f;
        // The queue is empty as soon as its last pose is taken, so the module's figures appear
        // when the last blend begins, not when it ends.
        if (poseQueue.empty()) ShowModuleInfo();
        return;
    }
    // The rate counts blends per second: at a rate of 2 a pose is reached in half a second.
    poseBlend += seconds * toPose.rate;
    currentPose.pose.Blend(fromPose.pose, toPose.pose, poseBlend);
    if (poseBlend > 1.0f) poseBlend = 1.0f;
}

void GSShip::EaseGlow(float seconds) {
    // Maps the panel position onto the light path: -140 gives 0, 210 gives 1 and 560 gives 2.
    glowTarget = tableModule.IsEmpty() ? kGlowRest : (panelPosition + 140.0f) / 350.0f;
    if (glowPosition == glowTarget) return;
    const f32 step = kGlowSpeed * seconds;
    // A step that would pass the target lands exactly on it. This keeps the light from swinging
    // around the target and lets the equality test above end the movement.
    if (glowPosition < glowTarget)
        glowPosition = glowPosition + step >= glowTarget ? glowTarget : glowPosition + step;
    else
        glowPosition = glowPosition - step <= glowTarget ? glowTarget : glowPosition - step;
    // The second light is not eased by itself but follows the first at a fixed distance along the
    // path.
    secondGlowPosition = glowPosition + kGlowSpacing;
}

CVector3 GSShip::GlowPoint(f32 value) const {
    // The values stay within the path; a stray one is held at its ends.
    if (value < 0.0f) value = 0.0f;
    s32 segment = static_cast<s32>(value);
    if (segment > 2) segment = 2;
    const f32 share = value - static_cast<f32>(segment);
    const CVector3& from = glowPath[segment];
    const CVector3& to = glowPath[segment + 1];
    return CVector3(from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share,
                    from.z + (to.z - from.z) * share);
}

// Goes from the shoulder to the fingertips, placing each joint in the frame that DrawJoint
// answered for its parent, so a parent must be drawn before its children. The paths have to match
// the pose tree, as in "LeftArm.Lower.Finger_2.Top". The thumb hangs on the lower arm like the
// fingers but has no top part.
void GSShip::DrawArm(IRenderer* renderer, const std::string& side, const matrix4& body) const {
    const CTransformNode& pose = currentPose.pose;
    const matrix4 upper = DrawJoint(renderer, pose, side, body, "Tobrek.Arm");
    const std::string lowerPath = side + ".Lower";
    const matrix4 lower = DrawJoint(renderer, pose, lowerPath, upper, "Tobrek.Arm");
    for (int finger = 1; finger <= 3; ++finger) {
        char path[64];
        std::snprintf(path, sizeof path, "%s.Finger_%d", lowerPath.c_str(), finger);
        const matrix4 root = DrawJoint(renderer, pose, path, lower, "Tobrek.Finger");
        DrawJoint(renderer, pose, std::string(path) + ".Top", root, "Tobrek.Finger");
    }
    DrawJoint(renderer, pose, lowerPath + ".Thumb", lower, "Tobrek.Finger");
}

// The opaque interior, droid and furniture come first, and the blended planet and glow lights
// after them, so that these mix with what is already drawn behind them. The flat overlays follow
// at the end.
void GSShip::Render(IRenderer* renderer) {
    if (withoutRover_) {
        CScreenState::Render(renderer);
        return;
    }
    CGameApp& app = GetGameApp();
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    renderer->SetTexture(0, app.GetImage("Ship.Scene"));
    renderer->SetState(kStateDepthTest, kValueOn, 0);
    renderer->SetState(kStateLighting, kValueOn, 0);

    matrix4 projection;
    projection.setPerspective(45.0f, static_cast<f32>(renderer->GetWidth()) / static_cast<f32>(renderer->GetHeight()),
                              1.0f, 1000.0f);
    renderer->SetTransform(kTransformProjection, &projection);
    const matrix4 identity;
    renderer->SetTransform(kTransformWorld, &identity);
    matrix4 view;
    camera.GetMatrix(view);
    renderer->SetTransform(kTransformView, &view);
    DrawMesh(renderer, "Ship.Interior");

    const matrix4 body = Translation(0.0f, -1.5f, -0.8f);
    renderer->SetTransform(kTransformWorld, &body);
    renderer->SetTexture(0, app.GetImage("Tobrek"));
    DrawMesh(renderer, "Tobrek.Body");
    DrawArm(renderer, "LeftArm", body);
    DrawArm(renderer, "RightArm", body);

    renderer->SetTexture(0, app.GetImage("Ship.Deko"));
    const matrix4 counter = Translation(0.0f, 0.0f, -4.5f);
    renderer->SetTransform(kTransformWorld, &counter);
    DrawMesh(renderer, "Ship.Counter");
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    const matrix4 computer = Product(RotationZ(80.0f), Translation(5.6f, -3.0f, -0.7f));
    renderer->SetTransform(kTransformWorld, &computer);
    DrawMesh(renderer, "Computer");
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    const matrix4 panel = Product(RotationZ(-80.0f), Translation(-5.4f, -3.0f, -1.2f));
    renderer->SetTransform(kTransformWorld, &panel);
    DrawMesh(renderer, "Panel");

    if (!tableModule.IsEmpty()) {
        RenderViewport viewport;
        renderer->GetViewport(&viewport);
        CVector3 origin(0, 0, 0);
        // The module is drawn in screen coordinates, so the scene's origin is projected to find
        // its anchor. With the origin at x 320 the module's x equals panelPosition, and when the
        // camera pans the module moves along with the scene.
        renderer->ProjectPointWith(&origin, &viewport, &projection, &view, &identity);
        const s32 x = static_cast<s32>(origin.x + panelPosition) - 320;
        DrawModule(&tableModule, renderer, x, 330, 0xFFFFFFFF, 0.8f);
    }

    matrix4 rotationX;
    rotationX.setRotationX(270.0f);
    // The mesh is tilted first and then spun, so the spin goes about the scene's upright z axis.
    // The move comes last and leaves the planet turning on the spot.
    const matrix4 planet = Product(Product(rotationX, RotationZ(-planetRotation)), Translation(-7.0f, 0.0f, 0.2f));
    renderer->SetTransform(kTransformWorld, &planet);
    renderer->SetTexture(0, app.GetImage("Morvane"));
    renderer->SetBlendPreset(kBlendAdditiveByAlpha);
    RenderMaterial glowing;
    // The atmosphere flickers a little every frame.
    glowing.diffuse = (static_cast<u32>(200 + std::rand() % 56) << 24) | 0x00FFFFFF;
    glowing.ambient = 0xFFFFFFFF;
    glowing.emissive = 0xFFFFFFFF;
    renderer->SetMaterial(&glowing);
    // The flickering alpha sits in the material, so the diffuse colour has to come from there for
    // this mesh. The source is set back to the vertex colours right after it, as the renderer
    // keeps its states between draws.
    renderer->SetState(kStateDiffuseMaterialSource, kValueMaterial, 0);
    DrawMesh(renderer, "Morvane");
    renderer->SetState(kStateDiffuseMaterialSource, kValueVertexColour1, 0);
    RenderMaterial plain;
    plain.ambient = 0xFF808080;
    renderer->SetMaterial(&plain);
    renderer->SetState(kStateLighting, kValueOff, 0);

    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    const CImageSection glow = app.GetImageSection("Laser.Glow");
    // The quad reaches 0.1 to either side and 0.2 upward, so it stands on the glow point instead
    // of being centred on it.
    const CVector3 corners[4] = {CVector3(-0.1f, 0.2f, 0), CVector3(0.1f, 0.2f, 0), CVector3(-0.1f, 0, 0),
                                 CVector3(0.1f, 0, 0)};
    for (f32 value : {glowPosition, secondGlowPosition}) {
        matrix4 facing;
        // The transpose of a rotation is its inverse, so this cancels the camera's turn and keeps
        // the quad facing the viewer.
        facing.setTransposedWithTranslation(view, GlowPoint(value));
        renderer->SetTransform(kTransformWorld, &facing);
        renderer->DrawImageSection3D(&corners[0], &corners[1], &corners[2], &corners[3], &glow, 0xFFE71500, 0, 0, 0,
                                     -1);
    }

    // From here on later drawing covers earlier: the shutter hides the caption, the cockpit frames
    // both, and the finale's text lies on top.
    if (CaptionShown()) DrawDranthCaption(renderer);
    if (shutter > 0.0f) DrawShutters(renderer);
    DrawCockpit(renderer, false, false);
    if (infoLabel && infoLabel->IsVisible()) {
        renderer->SetBlendPreset(kBlendAlphaBlended);
        renderer->SetTexture(0, nullptr);
        // The backing for the info label; its alpha of 0x80 lets about half of the scene show
        // through.
        renderer->DrawQuad2DFlat(440, 110, 180, 120, 0x8080FF80, 0, 0, 0, 0.0f);
    }
    if (finale) finaleText.Render(renderer);
}
