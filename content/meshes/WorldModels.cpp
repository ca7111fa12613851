// The loot robot and its module, the bonus item, the monolith and the two saucers.
#include "MeshTextures.h"
#include "Models.h"

#include <cmath>

namespace {
const float kPi = 3.14159265f;

Frame At(float x, float y, float z) {
    Frame f;
    f.origin = CVector3(x, y, z);
    return f;
}
// A frame whose z axis is the world y axis: lathes of the robot turn about its up axis.
Frame UpY(float x, float y, float z) {
    Frame f = At(x, y, z);
    f.z = CVector3(0, 1, 0);
    f.x = CVector3(1, 0, 0);
    f.y = CVector3(0, 0, 1);
    return f;
}
} // namespace

CMesh BuildLootBot() {
    MeshBuilder b;
    // A round flying robot: the hull, a camera eye looking ahead (+z), four thrusters and
    // two grabbers underneath.
    b.Lathe(UpY(0, 0, 0), {{0, -1.2f}, {2.6f, -1.2f}, {3.6f, -0.2f}, {3.4f, 0.6f}, {2.2f, 1.3f}, {0, 1.6f}}, 8, Atlas::kPlate);
    b.Lathe(UpY(0, -0.1f, 0), {{3.55f, -0.35f}, {3.8f, 0}, {3.5f, 0.35f}}, 8, Atlas::kLights);
    Frame eye = At(0, 0.2f, 3.0f);
    b.Lathe(eye, {{0, 0}, {1.0f, 0}, {1.0f, 0.5f}, {0.6f, 1.0f}, {0, 1.1f}}, 6, Atlas::kGlass);
    b.Lathe(eye.Moved(0, 0, 1.05f), {{0, 0}, {0.35f, 0}, {0, 0.12f}}, 6, Atlas::kGlow, false);
    for (int i = 0; i < 4; ++i) {
        float a = (45.0f + i * 90) * kPi / 180;
        float x = 3.6f * std::cos(a), z = 3.6f * std::sin(a);
        b.Bar(CVector3(x * 0.6f, 0, z * 0.6f), CVector3(x, 0.2f, z), 0.3f, 4, Atlas::kDark);
        b.Lathe(UpY(x, -0.4f, z), {{0, -0.8f}, {1.0f, -0.8f}, {0.8f, 0.9f}, {0, 0.9f}}, 5, Atlas::kDetail);
        b.Lathe(UpY(x, -0.85f, z), {{0, 0}, {0.7f, 0}, {0, 0.05f}}, 6, Atlas::kGlow, false);
    }
    for (float side : {-1.0f, 1.0f}) {
        b.Bar(CVector3(side * 1.2f, -1.1f, 0.3f), CVector3(side * 1.6f, -2.4f, 0.6f), 0.25f, 4, Atlas::kDark);
        b.Bar(CVector3(side * 1.6f, -2.4f, 0.6f), CVector3(side * 1.0f, -2.9f, 0.9f), 0.2f, 4, Atlas::kDark);
    }
    return b.Build();
}

CMesh BuildModule() {
    MeshBuilder b;
    // A salvaged module: a case with a lit face and a handle the robot grips.
    b.Box(At(0, 0, 0), 2.0f, 1.2f, 1.6f, Atlas::kDetail);
    b.Box(At(0, 0, 1.65f), 1.6f, 0.8f, 0.1f, Atlas::kLights);
    b.Box(At(0, 1.25f, 0), 1.7f, 0.08f, 1.3f, Atlas::kPlate);
    b.Bar(CVector3(-1, 1.3f, 0), CVector3(-1, 1.9f, 0), 0.12f, 4, Atlas::kDark);
    b.Bar(CVector3(1, 1.3f, 0), CVector3(1, 1.9f, 0), 0.12f, 4, Atlas::kDark);
    b.Bar(CVector3(-1, 1.9f, 0), CVector3(1, 1.9f, 0), 0.12f, 4, Atlas::kDark);
    return b.Build();
}

CMesh BuildBonus() {
    MeshBuilder b;
    // A spinning energy crystal in two rings, at the rover's eye height.
    b.Lathe(At(0, 0, 0), {{0, -11}, {5.5f, -1.5f}, {5.5f, 1.5f}, {0, 11}}, 6, Atlas::kGlass, false);
    b.Lathe(At(0, 0, 0), {{8.5f, -1.2f}, {10, 0}, {8.5f, 1.2f}, {7, 0}, {8.5f, -1.2f}}, 14, Atlas::kGlow, false);
    Frame tilted = At(0, 0, 0).TurnedX(70);
    b.Lathe(tilted, {{11.5f, -0.8f}, {12.5f, 0}, {11.5f, 0.8f}, {10.5f, 0}, {11.5f, -0.8f}}, 14, Atlas::kPlate, false);
    return b.Build();
}

CMesh BuildMonolith() {
    MeshBuilder b;
    // A black slab on a low plinth, wide across x (the rover keeps twice that width away).
    b.Box(At(0, 0, 19.5f), 7.5f, 1.8f, 17.5f, Atlas::kDark);
    b.Box(At(0, 0, 1), 8, 3.5f, 1, Atlas::kRust);
    b.Box(At(0, 0, 37.2f), 7.0f, 1.5f, 0.2f, Atlas::kGlow);
    return b.Build();
}

CMesh BuildSaucerDisc() {
    MeshBuilder b;
    // The classic guardian: a wide disc, a glass dome, a glowing ring underneath and
    // lamps round the rim.
    b.Lathe(At(0, 0, 0), {{0, -2.6f}, {7, -3}, {14, -1.4f}, {18, 0}, {14, 1.5f}, {7, 2.5f}, {0, 2.7f}}, 16, Atlas::kPlate);
    b.Lathe(At(0, 0, 2.4f), {{0, 0}, {5.5f, 0}, {5, 2.4f}, {3, 4}, {0, 4.5f}}, 12, Atlas::kGlass);
    b.Lathe(At(0, 0, -3.05f), {{5, 0}, {9, 0}, {7, 0.3f}}, 16, Atlas::kGlow, false, true);
    for (int i = 0; i < 8; ++i) {
        Frame lamp = At(0, 0, 0).TurnedZ(i * 45.0f + 22.5f);
        b.Box(lamp.Moved(17.6f, 0, 0), 0.8f, 1.2f, 0.6f, Atlas::kGlow);
    }
    return b.Build();
}

CMesh BuildSaucerTrident() {
    MeshBuilder b;
    // The second guardian: a glowing core held by three curved prongs inside a thin ring.
    b.Lathe(At(0, 0, 0), {{0, -6}, {3.5f, -5}, {6, -2}, {6, 2}, {3.5f, 5}, {0, 6}}, 12, Atlas::kGlow);
    b.Lathe(At(0, 0, 0), {{6.3f, -1.5f}, {7.5f, 0}, {6.3f, 1.5f}}, 12, Atlas::kPlate);
    b.Lathe(At(0, 0, 0), {{13, -0.8f}, {14.5f, 0}, {13, 0.8f}, {11.5f, 0}, {13, -0.8f}}, 18, Atlas::kLights, false);
    for (int i = 0; i < 3; ++i) {
        float a = (i * 120.0f) * kPi / 180;
        CVector3 root(7 * std::cos(a), 7 * std::sin(a), 0), mid(12 * std::cos(a + 0.3f), 12 * std::sin(a + 0.3f), 3);
        CVector3 tip(17 * std::cos(a + 0.5f), 17 * std::sin(a + 0.5f), -5);
        b.Bar(root, mid, 1.1f, 5, Atlas::kDetail);
        b.Bar(mid, tip, 0.8f, 5, Atlas::kDark);
        Frame lamp = At(tip.x, tip.y, tip.z - 0.6f);
        b.Lathe(lamp, {{0, -0.8f}, {1, 0}, {0, 1}}, 6, Atlas::kGlow);
    }
    return b.Build();
}
