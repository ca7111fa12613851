// The ship's interior and its furniture, and the planet seen through the window.
#include "MeshTextures.h"
#include "Models.h"

#include <cmath>

namespace {
Frame At(float x, float y, float z) {
    Frame f;
    f.origin = CVector3(x, y, z);
    return f;
}

// A wall of tiles facing normal, from corner o along two edges: each tile takes the
// region the chooser gives it.
template <typename Choose>
void TiledWall(MeshBuilder& b, const CVector3& o, const CVector3& across, const CVector3& down, int columns, int rows,
               const CVector3& normal, Choose choose) {
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            CVector3 a = o + across * (float(c) / columns) + down * (float(r) / rows);
            CVector3 bb = a + across * (1.0f / columns), d = a + down * (1.0f / rows), cc = bb + down * (1.0f / rows);
            b.Quad(a, bb, cc, d, normal, choose(c, r));
        }
}
} // namespace

CMesh BuildShipInterior() {
    MeshBuilder b;
    // A room round the camera: x -13 to 13, y -6 to 12, floor at z -5, ceiling at 6. The
    // back wall's left half is the window the planet is seen through.
    const float x0 = -13, x1 = 13, y0 = -6, y1 = 12, z0 = -5, z1 = 6;
    TiledWall(b, CVector3(x0, y1, z0), CVector3(x1 - x0, 0, 0), CVector3(0, y0 - y1, 0), 6, 4, CVector3(0, 0, 1),
              [](int, int) { return Atlas::kPlate; });
    TiledWall(b, CVector3(x0, y0, z1), CVector3(x1 - x0, 0, 0), CVector3(0, y1 - y0, 0), 6, 4, CVector3(0, 0, -1),
              [](int c, int) { return c % 2 ? Atlas::kDark : Atlas::Part(Atlas::kDetail, 0, 0, 1, 0.4f); });
    TiledWall(b, CVector3(x0, y0, z1), CVector3(x1 - x0, 0, 0), CVector3(0, 0, z0 - z1), 8, 3, CVector3(0, 1, 0), [](int c, int r) {
        if (c <= 3 && r >= 0 && r <= 2) return Atlas::kGlass; // the window
        return r == 1 ? Atlas::kLights : Atlas::kPlate;
    });
    TiledWall(b, CVector3(x0, y1, z1), CVector3(0, y0 - y1, 0), CVector3(0, 0, z0 - z1), 4, 3, CVector3(1, 0, 0),
              [](int, int r) { return r == 1 ? Atlas::kLights : Atlas::kPlate; });
    TiledWall(b, CVector3(x1, y0, z1), CVector3(0, y1 - y0, 0), CVector3(0, 0, z0 - z1), 4, 3, CVector3(-1, 0, 0),
              [](int, int r) { return r == 1 ? Atlas::kLights : Atlas::kPlate; });
    TiledWall(b, CVector3(x1, y1, z1), CVector3(x0 - x1, 0, 0), CVector3(0, 0, z0 - z1), 4, 2, CVector3(0, -1, 0),
              [](int, int) { return Atlas::kDark; });
    // The window frame: mullions and a sill.
    for (float x : {-13.0f, -9.75f, -6.5f, -3.25f, 0.0f})
        b.Box(At(x, -5.8f, 0.5f), 0.35f, 0.3f, 5.5f, Atlas::kDetail);
    b.Box(At(-6.5f, -5.6f, -4.6f), 6.6f, 0.6f, 0.4f, Atlas::kDetail);
    b.Box(At(-6.5f, -5.7f, 5.6f), 6.6f, 0.4f, 0.4f, Atlas::kDetail);
    // Ribs along the side walls and beams across the ceiling, with strip lights.
    for (float y : {-3.0f, 2.0f, 7.0f}) {
        for (float x : {-12.6f, 12.6f}) b.Box(At(x, y, 0.5f), 0.4f, 0.5f, 5.5f, Atlas::kDetail);
        b.Box(At(0, y, 5.6f), 13, 0.5f, 0.4f, Atlas::kDark);
        b.Box(At(0, y + 0.6f, 5.8f), 9, 0.12f, 0.08f, Atlas::kGlow);
    }
    // Pipes along the upper edges and machinery behind the droid.
    b.Bar(CVector3(-13, -5.4f, 5.2f), CVector3(13, -5.4f, 5.2f), 0.3f, 6, Atlas::kRust);
    b.Bar(CVector3(12.3f, -6, 4.6f), CVector3(12.3f, 12, 4.6f), 0.25f, 6, Atlas::kRust);
    b.Bar(CVector3(-12.3f, -6, 4.6f), CVector3(-12.3f, 12, 4.6f), 0.25f, 6, Atlas::kRust);
    b.Box(At(4.5f, -5.4f, -1), 3.5f, 0.6f, 4, Atlas::kLights);
    b.Box(At(9.5f, -5.2f, -2.5f), 1.5f, 0.8f, 2.5f, Atlas::kDetail);
    return b.Build();
}

CMesh BuildCounter() {
    MeshBuilder b;
    // The analysis table: its top at local z 2.9 (1.6 below the camera's height), lit along
    // the track the module slides on.
    b.Box(At(0, 0.3f, 2.75f), 4.8f, 1.0f, 0.15f, Atlas::kPlate);
    b.Box(At(0, 0.3f, 2.93f), 4.2f, 0.12f, 0.03f, Atlas::kGlow);
    b.Box(At(0, 0.2f, 0.9f), 4.4f, 0.8f, 1.7f, Atlas::kDark);
    b.Quad(CVector3(-4.4f, 1.3f, 2.6f), CVector3(4.4f, 1.3f, 2.6f), CVector3(4.4f, 1.02f, 0.2f), CVector3(-4.4f, 1.02f, 0.2f),
           CVector3(0, 0.99f, 0.12f), Atlas::kLights);
    b.Box(At(0, 0.1f, -0.2f), 3.6f, 0.7f, 0.6f, Atlas::kDetail);
    b.Bar(CVector3(-4.8f, 1.3f, 2.6f), CVector3(4.8f, 1.3f, 2.6f), 0.1f, 6, Atlas::kRust);
    return b.Build();
}

CMesh BuildComputer() {
    MeshBuilder b;
    // A tall console whose screens face its local +y.
    b.Box(At(0, 0, -1), 1.3f, 0.8f, 3.3f, Atlas::kDark);
    b.Quad(CVector3(-1.1f, 0.82f, 2.0f), CVector3(1.1f, 0.82f, 2.0f), CVector3(1.1f, 0.82f, 0.3f), CVector3(-1.1f, 0.82f, 0.3f),
           CVector3(0, 1, 0), Atlas::kGlass);
    b.Quad(CVector3(-1.1f, 0.82f, 0.0f), CVector3(1.1f, 0.82f, 0.0f), CVector3(1.1f, 0.82f, -1.0f), CVector3(-1.1f, 0.82f, -1.0f),
           CVector3(0, 1, 0), Atlas::kLights);
    b.Box(At(0, 0.9f, -1.4f), 1.2f, 0.4f, 0.12f, Atlas::kDetail);
    b.Box(At(0, 0, 2.45f), 1.4f, 0.9f, 0.15f, Atlas::kPlate);
    b.Bar(CVector3(0.8f, -0.5f, 2.6f), CVector3(0.8f, -0.5f, 3.6f), 0.05f, 4, Atlas::kDark);
    return b.Build();
}

CMesh BuildPanel() {
    MeshBuilder b;
    // A control desk facing its local +y: a sloped face of lamps and switches, a screen above.
    b.Box(At(0, 0, -2.3f), 1.5f, 0.8f, 1.5f, Atlas::kDark);
    b.Quad(CVector3(-1.5f, 0.0f, -0.5f), CVector3(1.5f, 0.0f, -0.5f), CVector3(1.5f, 0.9f, -0.8f), CVector3(-1.5f, 0.9f, -0.8f),
           CVector3(0, 0.32f, 0.95f), Atlas::kLights);
    b.Quad(CVector3(-1.5f, -0.8f, -0.5f), CVector3(1.5f, -0.8f, -0.5f), CVector3(1.5f, 0.0f, -0.5f), CVector3(-1.5f, 0.0f, -0.5f),
           CVector3(0, 0, 1), Atlas::kPlate);
    Frame screen = At(0, -0.5f, 0.4f).TurnedX(-15);
    b.Box(screen, 1.3f, 0.1f, 0.8f, Atlas::kDark);
    b.Quad(screen.Point(-1.15f, 0.12f, 0.7f), screen.Point(1.15f, 0.12f, 0.7f), screen.Point(1.15f, 0.12f, -0.7f),
           screen.Point(-1.15f, 0.12f, -0.7f), screen.y, Atlas::kGlass);
    for (float x : {-1.0f, -0.6f, 0.9f}) b.Bar(CVector3(x, 0.4f, -0.65f), CVector3(x, 0.55f, -0.2f), 0.05f, 4, Atlas::kRust);
    return b.Build();
}

CMesh BuildPlanet() {
    MeshBuilder b;
    // A sphere whose poles lie on the mesh's y axis: the scene turns that axis upright and
    // spins the planet about it.
    Frame f;
    f.z = CVector3(0, 1, 0);
    f.x = CVector3(1, 0, 0);
    f.y = CVector3(0, 0, 1);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= 12; ++i) {
        float a = -1.5707963f + 3.14159265f * i / 12;
        profile.push_back({i == 0 || i == 12 ? 0.0f : 2.6f * std::cos(a), 2.6f * std::sin(a)});
    }
    b.Lathe(f, profile, 20, {0, 0, 1, 1});
    return b.Build();
}
