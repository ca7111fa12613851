// Firing the rover's laser: a press into the 3D view sends a shot from the rover toward
// the point of the Dranth under the pointer, or onto a saucer near it with an Aim module.
#include "Cockpit.h"
#include "CockpitRules.h"
#include "GameApp.h"
#include "game/world/Dranth.h"
#include "game/world/LaserShot.h"
#include "game/world/Rover.h"
#include "quellax/core/IInput.h"
#include "quellax/core/IRenderer.h"
#include "quellax/graphics/Matrix4.h"
#include <algorithm>
#include <cmath>

namespace {

// The code under which the input plug-in reports the left mouse button.
const u32 kLeftMouseButton = 216;
// The shot aims this many ray lengths past the far plane, so it never falls short.
const f32 kTargetReach = 500.0f;
// A shot starts behind the rover so that it passes through the view's centre line.
const f32 kShotSetBack = 10.0f;
// The Aim module takes over within this many pixels of the click.
const f32 kSnapRadius = 100.0f;
const f32 kSnapMaxAngle = 90.0f;
const f32 kDegreesPerRadian = 57.29578f;

} // namespace

void GSGame::GetPickingCamera(IRenderer* renderer, RenderViewport& viewport, matrix4& projection,
                              matrix4& view) const {
    projection.setPerspective(45.0f, static_cast<f32>(renderer->GetWidth()) / static_cast<f32>(renderer->GetHeight()),
                              1.0f, 1000.0f);
    rover->GetScaledMatrix(view);
    renderer->GetViewport(&viewport);
}

void GSGame::OnViewClick(const GUINotify&) {
    CGameApp& app = GetGameApp();
    IInput* input = app.GetInput();
    IRenderer* renderer = app.GetRenderer();
    if (!input || !renderer || !rover) return;
    if (!input->IsKeyPressed(kLeftMouseButton)) return;
    if (rover->liftingOff || rover->landing) return;
    POINT p = {0, 0};
    input->GetMousePosition(&p);
    if (rover->laserColour == kColourNone) return;
    if (IsNearDecorationButtons(p.x, p.y) || !IsInCockpitView(p.x, p.y, app.panelSurface)) return;
    const CModule* laser = rover->FindActiveModule(kModuleLaser);
    if (!laser) return;
    if (rover->energy < LaserEnergyNeeded(laser->power, laser->efficiency)) return;

    CVector3 roverPosition;
    rover->GetPosition(roverPosition);
    app.gameData.PlaySound3D(roverPosition, "Laser", false);
    rover->energy -= LaserEnergyCost(laser->power, laser->efficiency);

    f32 aim[2] = {static_cast<f32>(p.x), static_cast<f32>(p.y)};
    SnapAimToSaucer(aim);

    RenderViewport viewport;
    matrix4 projection, view, world;
    GetPickingCamera(renderer, viewport, projection, view);
    CVector3 nearPoint(aim[0], aim[1], 0.0f), farPoint(aim[0], aim[1], 1.0f);
    renderer->UnprojectPoint(&nearPoint, &viewport, &projection, &view, &world);
    renderer->UnprojectPoint(&farPoint, &viewport, &projection, &view, &world);
    const CVector3 target = farPoint + (farPoint - nearPoint) * kTargetReach;

    CVector3 up;
    rover->GetUp(up);
    CLaserShot* shot = new CLaserShot;
    shot->Set(roverPosition, target, up);
    shot->GetPosition(shot->previousPosition);
    // Set keeps the target as given, so the shot already aims at the picked point.
    shot->colour = rover->laserColour;
    shot->strength = static_cast<f32>(rover->laserPower);
    shot->MoveForward(-kShotSetBack);
    shot->GetPosition(shot->previousPosition);
    app.gameData.currentDranth->objects.push_back(shot);
}

void GSGame::SnapAimToSaucer(f32 aim[2]) {
    if (!rover->FindActiveModule(kModuleAim)) return;
    IRenderer* renderer = GetGameApp().GetRenderer();
    if (!renderer) return;
    RenderViewport viewport;
    matrix4 projection, view, world;
    GetPickingCamera(renderer, viewport, projection, view);

    CVector3 roverPosition, forward;
    rover->GetPosition(roverPosition);
    rover->GetForward(forward);
    if (forward.Length() > 0.0f) forward.Normalize();

    for (CGameObject* object : GetGameApp().gameData.currentDranth->objects) {
        if (!object->Is(kKindSaucer)) continue;
        const CBoundingBox bounds = object->GetWorldBounds();
        CVector3 low, high;
        bounds.GetMin(low);
        bounds.GetMax(high);
        renderer->ProjectPointWith(&low, &viewport, &projection, &view, &world);
        renderer->ProjectPointWith(&high, &viewport, &projection, &view, &world);

        CVector3 saucerPosition;
        object->GetPosition(saucerPosition);
        CVector3 toSaucer = saucerPosition - roverPosition;
        if (toSaucer.Length() > 0.0f) toSaucer.Normalize();
        const f32 angle = static_cast<f32>(std::acos(std::max(-1.0f, std::min(1.0f, Dot(forward, toSaucer))))) * kDegreesPerRadian;

        const f32 cx = (low.x + high.x) * 0.5f, cy = (low.y + high.y) * 0.5f;
        const f32 distance = std::sqrt((cx - aim[0]) * (cx - aim[0]) + (cy - aim[1]) * (cy - aim[1]));
        if (angle < kSnapMaxAngle && distance < kSnapRadius) {
            aim[0] = cx;
            aim[1] = cy;
            return;
        }
    }
}
