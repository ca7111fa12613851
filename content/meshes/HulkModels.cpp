// The seven hulks: wrecks half sunk into the sand, each with its own silhouette. Their
// middles stay low, under the point where the loot robot hovers.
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
// A frame whose z axis runs along the world x axis (for fuselages and barrels).
Frame AlongX(float x, float y, float z) {
    Frame f = At(x, y, z);
    f.z = CVector3(1, 0, 0);
    f.x = CVector3(0, 0, 1);
    f.y = CVector3(0, 1, 0);
    return f;
}
CVector3 Polar(float radius, float degrees, float z) {
    return CVector3(radius * std::cos(degrees * kPi / 180), radius * std::sin(degrees * kPi / 180), z);
}
} // namespace

CMesh BuildRotofoil() {
    MeshBuilder b;
    // The fuselage lies rolled over on its side, nose down in the sand.
    Frame body = AlongX(-5, 0, 8).TurnedZ(0).TurnedY(0);
    body = body.TurnedX(-14);
    b.Lathe(body, {{0, -42}, {7, -40}, {12, -26}, {13, -4}, {12, 16}, {9, 28}, {4, 36}, {0, 38}}, 8, Atlas::kPlate);
    b.Lathe(AlongX(22, 3, 12).TurnedX(-14), {{0, 0}, {8, 0}, {7.5f, 6}, {4, 11}, {0, 12}}, 8, Atlas::kGlass);
    b.Box(At(-5, 0, 14).TurnedX(-14), 18, 6, 4, Atlas::kLights);
    // Tail boom, fin and the tail rotor.
    b.Bar(CVector3(-40, 0, 9), CVector3(-88, -3, 15), 3.5f, 6, Atlas::kDetail);
    b.Box(At(-86, -3, 25).TurnedX(8), 7, 1.2f, 11, Atlas::kRust);
    Frame tailRotor = At(-86, 1, 28);
    tailRotor.z = CVector3(0, 1, 0);
    tailRotor.y = CVector3(0, 0, 1);
    b.Lathe(tailRotor, {{0, 0}, {10, 0}, {10, 0.8f}, {0, 0.8f}}, 8, Atlas::kDark, false);
    // The rotor: mast, hub, three long blades, one broken down into the ground.
    b.Bar(CVector3(6, 2, 18), CVector3(7, 3, 27), 2.5f, 6, Atlas::kDark);
    b.Lathe(At(7, 3, 26), {{0, 0}, {5, 0}, {5, 2}, {2, 3.5f}, {0, 3.5f}}, 8, Atlas::kDetail);
    for (int i = 0; i < 3; ++i) {
        Frame blade = At(7, 3, 28).TurnedZ(30.0f + i * 120);
        blade = blade.TurnedX(i == 2 ? 18.0f : -3.0f);
        b.Box(blade.Moved(0, 34, 0), 3.0f, 32, 0.6f, Atlas::kPlate);
    }
    // Skids and their struts, and the two engine pods.
    for (float side : {-1.0f, 1.0f}) {
        b.Bar(CVector3(-22, 13 * side, 1), CVector3(24, 13 * side, 1), 1.6f, 5, Atlas::kDark);
        b.Bar(CVector3(-12, 12 * side, 1), CVector3(-10, 8 * side, 6), 1.2f, 4, Atlas::kDark);
        b.Bar(CVector3(14, 12 * side, 1), CVector3(12, 8 * side, 6), 1.2f, 4, Atlas::kDark);
        b.Lathe(AlongX(-22, 15 * side, 15 + 2 * side), {{0, -12}, {4, -12}, {5.5f, -6}, {5.5f, 8}, {3, 12}, {0, 12}}, 6, Atlas::kRust);
        b.Lathe(AlongX(-34.5f, 15 * side, 15 + 2 * side), {{0, 0}, {3.5f, 0}, {0, 0.4f}}, 6, Atlas::kGlow, false);
    }
    return b.Build();
}

CMesh BuildCrawler() {
    MeshBuilder b;
    // A tracked crawler with a cabin at the back and a crane arm reaching up from its bed.
    b.Box(At(0, 0, 8).TurnedY(-4), 38, 20, 6, Atlas::kPlate);
    b.Box(At(-26, 0, 19).TurnedY(-4), 12, 16, 6, Atlas::kLights);
    b.Box(At(-26, 0, 26).TurnedY(-4), 10, 14, 1.5f, Atlas::kDark);
    b.Quad(CVector3(38, -20, 14), CVector3(38, 20, 14), CVector3(50, 20, 4), CVector3(50, -20, 4), CVector3(0.6f, 0, 0.8f), Atlas::kDetail);
    for (float side : {-1.0f, 1.0f}) {
        b.Box(At(2, 27 * side, 5), 44, 6, 6, Atlas::kRust);
        for (int i = 0; i < 5; ++i) {
            Frame wheel = At(-34.0f + i * 18, (27 + 6.3f) * side, 5);
            wheel.z = CVector3(0, side, 0);
            wheel.y = CVector3(0, 0, 1);
            b.Lathe(wheel, {{0, 0}, {5, 0}, {4, 0.8f}, {0, 0.8f}}, 7, Atlas::kDark, false);
        }
    }
    b.Bar(CVector3(6, 4, 14), CVector3(30, 14, 46), 2.8f, 6, Atlas::kDetail);
    b.Bar(CVector3(30, 14, 46), CVector3(58, 18, 38), 2.2f, 6, Atlas::kDetail);
    b.Bar(CVector3(58, 18, 38), CVector3(58, 18, 16), 0.6f, 4, Atlas::kDark);
    b.Box(At(58, 18, 14), 3, 3, 2, Atlas::kRust);
    b.Box(At(6, 4, 15), 5, 5, 2, Atlas::kDark);
    for (float y : {-9.0f, 9.0f}) b.Bar(CVector3(-36, y, 20), CVector3(-38, y, 36), 1.6f, 6, Atlas::kDark);
    b.Box(At(14, -8, 17), 10, 8, 4, Atlas::kRust);
    return b.Build();
}

CMesh BuildLander() {
    MeshBuilder b;
    // A squat octagonal lander on three splayed legs, its dish antenna still raised.
    b.Lathe(At(0, 0, 0), {{0, 3}, {30, 3}, {36, 8}, {34, 13}, {22, 16}, {0, 16}}, 8, Atlas::kPlate, false);
    b.Lathe(At(0, 0, 0), {{0, -2}, {26, -2}, {28, 3}}, 8, Atlas::kDark, false);
    b.Lathe(At(0, 0, 8.5f), {{35.4f, 0}, {35.6f, 0}, {35.6f, 3}, {35.4f, 3}}, 8, Atlas::kLights, false);
    for (int i = 0; i < 3; ++i) {
        float a = 30.0f + i * 120;
        b.Bar(Polar(30, a, 8), Polar(58, a, 1), 2.2f, 6, Atlas::kDetail);
        b.Bar(Polar(22, a, 3), Polar(50, a, 1), 1.4f, 5, Atlas::kDark);
        Frame foot = At(0, 0, 0);
        foot.origin = Polar(58, a, 0);
        b.Lathe(foot, {{0, 0}, {6, 0}, {5, 2}, {0, 2}}, 6, Atlas::kRust, false);
    }
    // Dish on a mast to one side.
    b.Bar(CVector3(-16, -6, 16), CVector3(-18, -8, 38), 1.5f, 6, Atlas::kDark);
    Frame dish = At(-18, -8, 38).TurnedX(35).TurnedY(-20);
    b.Lathe(dish, {{0, -1}, {4, -0.5f}, {12, 3}, {13, 4}, {11, 3.6f}, {4, 0.8f}, {0, 0.5f}}, 10, Atlas::kDetail);
    b.Bar(dish.Point(0, 0, 0), dish.Point(0, 0, 9), 0.5f, 4, Atlas::kDark);
    // Hatch and a cluster of tanks on top.
    b.Box(At(10, 0, 17).TurnedZ(15), 8, 6, 1.2f, Atlas::kDetail);
    b.Lathe(At(4, 14, 16), {{0, 0}, {4, 0}, {4, 5}, {2, 7}, {0, 7}}, 8, Atlas::kRust);
    return b.Build();
}

CMesh BuildHauler() {
    MeshBuilder b;
    // A long hauler broken into its containers, its cab nosed into the ground.
    for (int i = 0; i < 3; ++i) {
        Frame box = At(-46.0f + i * 30, (i - 1) * 3.0f, 7 + (i == 1 ? 1.5f : 0)).TurnedZ(i * 7.0f - 7).TurnedX(i == 2 ? 6.0f : 0);
        b.Box(box, 14, 12, 7, i == 1 ? Atlas::kRust : Atlas::kPlate);
        b.Box(box.Moved(0, 0, 7.6f), 13, 11, 0.6f, Atlas::kDetail);
    }
    Frame cab = At(40, 2, 7).TurnedY(10).TurnedZ(-8);
    b.Box(cab, 12, 13, 7, Atlas::kPlate);
    b.Quad(cab.Point(12, -13, 7), cab.Point(12, 13, 7), cab.Point(20, 13, -3), cab.Point(20, -13, -3), cab.Direction(0.8f, 0, 0.6f), Atlas::kGlass);
    b.Box(cab.Moved(-4, 0, 9), 6, 11, 2, Atlas::kLights);
    for (int i = 0; i < 4; ++i)
        for (float side : {-1.0f, 1.0f}) {
            Frame wheel = At(-52.0f + i * 30, 15.0f * side, 4);
            wheel.z = CVector3(0, side, 0);
            wheel.y = CVector3(0, 0, 1);
            b.Lathe(wheel, {{0, 0}, {5.5f, 0}, {5.5f, 3}, {0, 3}}, 8, Atlas::kDark, false);
        }
    b.Bar(CVector3(-62, 0, 4), CVector3(46, 0, 4), 2, 6, Atlas::kDark);
    // A lid torn off and leaning against the last container.
    b.Box(At(-70, 10, 8).TurnedY(-60), 12, 10, 0.6f, Atlas::kRust);
    return b.Build();
}

CMesh BuildWalker() {
    MeshBuilder b;
    // A four-legged walker collapsed on its belly, its knees high above the body.
    b.Lathe(At(0, 0, 4), {{0, 0}, {22, 0}, {27, 5}, {24, 11}, {10, 14}, {0, 14}}, 6, Atlas::kPlate, false);
    b.Lathe(At(0, 0, 4), {{24, 3.5f}, {25.4f, 5}, {24.4f, 7}}, 6, Atlas::kLights, false);
    for (int i = 0; i < 4; ++i) {
        float a = 45.0f + i * 90;
        CVector3 hip = Polar(22, a, 10), knee = Polar(46, a + 6, 36), foot = Polar(64, a + 10, 0);
        b.Bar(hip, knee, 3.4f, 6, Atlas::kDetail);
        b.Bar(knee, foot, 2.6f, 6, Atlas::kRust);
        Frame joint = At(0, 0, 0);
        joint.origin = knee;
        b.Lathe(joint.Moved(0, 0, -4), {{0, 0}, {4.5f, 0}, {4.5f, 8}, {0, 8}}, 6, Atlas::kDark, false);
        Frame pad = At(0, 0, 0);
        pad.origin = foot;
        b.Lathe(pad, {{0, 0}, {6, 0}, {4, 2.5f}, {0, 2.5f}}, 6, Atlas::kDark, false);
    }
    // The sensor head with its dead eye, and a gun on the back.
    Frame head = At(30, 0, 9).TurnedY(12);
    b.Box(head, 8, 9, 6, Atlas::kPlate);
    b.Lathe(head.TurnedY(90).Moved(0, 0, 8), {{0, 0}, {4, 0}, {3, 2}, {0, 2.2f}}, 8, Atlas::kGlow);
    b.Bar(CVector3(-6, 0, 18), CVector3(-40, 0, 26), 2, 6, Atlas::kDark);
    b.Box(At(-4, 0, 19), 7, 5, 3, Atlas::kDetail);
    return b.Build();
}

CMesh BuildDefender() {
    MeshBuilder b;
    // A heavy, low armoured hull with a domed turret and two long barrels.
    b.Lathe(At(0, 0, 0), {{0, -2}, {60, -2}, {66, 5}, {58, 11}, {32, 13}, {0, 13}}, 6, Atlas::kPlate, false);
    b.Lathe(At(0, 0, 0), {{62.2f, 2}, {65.4f, 5}, {63.2f, 7}}, 6, Atlas::kLights, false);
    b.Lathe(At(0, 0, 12), {{0, 0}, {26, 0}, {24, 4}, {16, 7}, {0, 7.5f}}, 10, Atlas::kDetail);
    for (float y : {-5.0f, 5.0f}) {
        b.Bar(CVector3(14, y, 16), CVector3(92, y, 17), 2.2f, 6, Atlas::kDark);
        b.Lathe(AlongX(86, y, 17), {{0, 0}, {3.4f, 0}, {3.4f, 6}, {0, 6}}, 6, Atlas::kRust);
    }
    for (int i = 0; i < 6; ++i) {
        Frame skirt = At(0, 0, 0).TurnedZ(30.0f + i * 60);
        b.Box(skirt.Moved(54, 0, 4).TurnedY(-25), 6, 22, 5, i % 2 ? Atlas::kRust : Atlas::kPlate);
    }
    b.Box(At(-10, 18, 20), 6, 4, 3, Atlas::kLights);
    b.Bar(CVector3(-16, -14, 19), CVector3(-18, -15, 40), 0.7f, 4, Atlas::kDark);
    return b.Build();
}

CMesh BuildBase() {
    MeshBuilder b;
    // The alien installation: a low dome on a ring platform, four glowing towers round it.
    b.Lathe(At(0, 0, 0), {{40, 0}, {78, 0}, {80, 2}, {74, 4}, {40, 4}}, 10, Atlas::kDark, false);
    b.Lathe(At(0, 0, 0), {{0, 3}, {42, 3}, {41, 8}, {36, 13}, {26, 16.5f}, {12, 18}, {0, 18.5f}}, 10, Atlas::kPlate);
    b.Lathe(At(0, 0, 0), {{40.9f, 5}, {41.6f, 6.5f}, {40.4f, 9}}, 10, Atlas::kLights);
    for (int i = 0; i < 4; ++i) {
        float a = 45.0f + i * 90;
        Frame tower = At(0, 0, 0);
        tower.origin = Polar(64, a, 3);
        b.Lathe(tower, {{0, 0}, {9, 0}, {4.5f, 34}, {6, 38}, {0, 40}}, 5, Atlas::kRust);
        b.Lathe(tower.Moved(0, 0, 38), {{0, 0}, {5, 0}, {6, 3}, {0, 8}}, 5, Atlas::kGlow);
        b.Bar(Polar(40, a, 8), Polar(57, a, 16), 1.8f, 4, Atlas::kDetail);
    }
    b.Lathe(At(0, 0, 18), {{0, 0}, {5, 0}, {3, 3}, {0, 3.5f}}, 8, Atlas::kGlow);
    return b.Build();
}
