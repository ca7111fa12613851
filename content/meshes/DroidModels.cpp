// Tobrek, the ship's droid: a friendly workshop robot with a barrel body, a wide head
// with a dark visor (its two glowing eyes are lights the scene draws in front of it), and
// arms of two equal segments with three fingers and a thumb.
#include "DroidRig.h"
#include "MeshTextures.h"
#include "Models.h"

namespace {
Frame At(float x, float y, float z) {
    Frame f;
    f.origin = CVector3(x, y, z);
    return f;
}
} // namespace

CMesh BuildDroidBody() {
    using namespace DroidRig;
    MeshBuilder b;
    // Barrel body from behind the table up to the shoulders.
    b.Lathe(At(0, 0, -2.6f), {{0, 0}, {0.7f, 0}, {0.9f, 2.0f}, {0.85f, 3.1f}, {0.55f, 3.45f}, {0, 3.5f}}, 8,
            Atlas::kPlate);
    b.Lathe(At(0, 0, -0.4f), {{0.9f, 0}, {0.95f, 0.15f}, {0.9f, 0.3f}}, 8, Atlas::kLights);
    b.Box(At(0, 0.86f, 0.2f), 0.35f, 0.06f, 0.3f, Atlas::kDetail);
    // Shoulder yoke and the sockets the arms hang from.
    b.Box(At(0, 0, kShoulderZ), kShoulderX - 0.1f, 0.25f, 0.14f, Atlas::kDark);
    for (float side : {-1.0f, 1.0f}) {
        Frame socket = At(side * kShoulderX, kShoulderY, kShoulderZ);
        socket.z = CVector3(side, 0, 0);
        socket.x = CVector3(0, 0, 1);
        socket.y = CVector3(0, 1, 0);
        b.Lathe(socket.Moved(0, 0, -0.2f), {{0, 0}, {0.22f, 0}, {0.24f, 0.2f}, {0.14f, 0.34f}, {0, 0.34f}}, 5, Atlas::kDetail);
    }
    // Neck, head and visor: the head is round about (0, -0.2), its face towards +y.
    b.Lathe(At(0, 0, 0.9f), {{0, 0}, {0.22f, 0}, {0.2f, 0.45f}, {0, 0.45f}}, 6, Atlas::kDark);
    b.Lathe(At(0, -0.2f, 1.3f), {{0, 0}, {0.7f, 0}, {0.82f, 0.2f}, {0.82f, 0.85f}, {0.7f, 1.05f}, {0.35f, 1.2f}, {0, 1.22f}}, 8,
            Atlas::kPlate);
    b.Lathe(At(0, -0.2f, 1.72f), {{0.84f, 0}, {0.86f, 0.05f}, {0.86f, 0.33f}, {0.84f, 0.38f}}, 6, Atlas::kGlass, true, false,
            180.0f);
    // Antenna and ear discs.
    b.Bar(CVector3(0.3f, -0.3f, 2.45f), CVector3(0.42f, -0.35f, 2.9f), 0.03f, 4, Atlas::kDark);
    b.Lathe(At(0.42f, -0.35f, 2.9f), {{0, 0}, {0.07f, 0}, {0.07f, 0.08f}, {0, 0.1f}}, 6, Atlas::kGlow);
    for (float side : {-1.0f, 1.0f}) {
        Frame ear = At(side * 0.83f, -0.2f, 1.85f);
        ear.z = CVector3(side, 0, 0);
        ear.x = CVector3(0, 0, 1);
        ear.y = CVector3(0, 1, 0);
        b.Lathe(ear, {{0, 0}, {0.2f, 0}, {0.17f, 0.1f}, {0, 0.12f}}, 5, Atlas::kDetail);
    }
    return b.Build();
}

CMesh BuildDroidArm() {
    using namespace DroidRig;
    MeshBuilder b;
    // One segment, used for the upper and the lower arm: a ball joint at the top, a tapered
    // casing down its local -z, a cuff at the far end where the next joint sits.
    const float l = kArmLength, r = kArmRadius;
    b.Lathe(At(0, 0, 0), {{0, -0.18f}, {0.12f, -0.15f}, {0.18f, 0}, {0.12f, 0.15f}, {0, 0.18f}}, 8, Atlas::kDark);
    b.Lathe(At(0, 0, -l), {{0, 0}, {r * 0.9f, 0}, {r, 0.08f}, {r * 1.15f, l * 0.55f}, {r * 1.05f, l * 0.85f}, {r * 0.7f, l - 0.12f}, {0, l - 0.1f}},
            8, Atlas::kPlate);
    b.Lathe(At(0, 0, -l * 0.3f), {{r * 1.15f, 0}, {r * 1.22f, 0.05f}, {r * 1.15f, 0.1f}}, 8, Atlas::kLights);
    b.Lathe(At(0, 0, -l - 0.06f), {{0, 0}, {r * 0.85f, 0}, {r * 0.9f, 0.1f}, {0, 0.12f}}, 8, Atlas::kDetail);
    return b.Build();
}

CMesh BuildDroidFinger() {
    using namespace DroidRig;
    MeshBuilder b;
    // One finger segment, also the tip and the thumb: a knuckle and a rounded, tapering
    // casing down its local -z.
    const float l = kFingerLength, r = kFingerRadius;
    b.Lathe(At(0, 0, -l), {{0, -0.02f}, {r * 0.7f, 0}, {r * 0.85f, 0.05f}, {r, l * 0.7f}, {r * 1.2f, l - 0.02f}, {r * 0.9f, l + 0.03f}, {0, l + 0.05f}},
            6, Atlas::kPlate);
    b.Lathe(At(0, 0, -l * 0.9f), {{r * 0.9f, 0}, {r * 1.0f, 0.03f}, {r * 0.9f, 0.06f}}, 6, Atlas::kDark);
    return b.Build();
}
