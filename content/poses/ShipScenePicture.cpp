/*
 * Paints the droid in a given pose inside the ship. Meshes and textures are built once and shared
 * by later calls; the pose supplies only local joint matrices, which are chained from body to
 * upper arm, lower arm and fingers before each part is drawn. The furniture is placed by fixed
 * matrices.
 */
#include "ShipScenePicture.h"

#include "content/meshes/MeshCatalog.h"
#include "content/meshes/MeshPreview.h"

#include <map>
#include <string>

namespace {

struct Assets {
    std::map<std::string, CMesh> meshes;
    std::map<std::string, Canvas> textures;
};

const Assets& SceneAssets() {
    // Built on the first call and kept until the program ends, so painting many poses pays for the
    // catalog once.
    static const Assets assets = [] {
        Assets a;
        for (const MeshEntry& entry : MeshEntries()) {
            a.meshes[entry.name] = entry.build();
            // Several meshes may name the same texture; it is built for the first of them only.
            if (!a.textures.count(entry.texture)) a.textures[entry.texture] = BuildMeshTexture(entry.texture);
        }
        return a;
    }();
    return assets;
}

// Sets just the three offset elements and relies on a default matrix4 being the identity.
matrix4 Translation(float x, float y, float z) {
    matrix4 m;
    m[12] = x, m[13] = y, m[14] = z;
    return m;
}
matrix4 Product(const matrix4& a, const matrix4& b) {
    matrix4 out;
    MatrixMultiply(a, out, b);
    return out;
}

} // namespace

Canvas PaintShipScene(const CTransformNode& pose, int width, int height) {
    const Assets& a = SceneAssets();
    // The ship's camera: at (0, 10, 0) looking at (0, -4, 0), z up.
    PreviewScene scene(width, height, CVector3(0, 10, 0), CVector3(0, -4, 0), CVector3(0, 0, 1), 0xFF000000);
    // Names go through at(), which throws std::out_of_range when the catalog has no such mesh or
    // texture.
    auto draw = [&](const char* mesh, const char* texture, const matrix4& world) { scene.Draw(a.meshes.at(mesh), a.textures.at(texture), world); };
    draw("Ship.Interior", "Ship.Scene", matrix4());
    const matrix4 body = Translation(0, -1.5f, -0.8f);
    draw("Tobrek.Body", "Tobrek", body);
    for (const char* arm : {"LeftArm", "RightArm"}) {
        auto world = [&](const std::string& path, const matrix4& parent) {
            matrix4 local;
            pose.GetByPath(path).GetMatrix(local);
            // The local matrix stands left and the parent right, the same order as turn and
            // translation below; swapping them would move joints about the wrong origin.
            return Product(local, parent);
        };
        const std::string upperPath = arm, lowerPath = upperPath + ".Lower";
        const matrix4 upper = world(upperPath, body), lower = world(lowerPath, upper);
        draw("Tobrek.Arm", "Tobrek", upper);
        draw("Tobrek.Arm", "Tobrek", lower);
        for (int n = 1; n <= 3; ++n) {
            // For the left arm and n = 1 the paths are LeftArm.Lower.Finger_1 and, for the tip,
            // LeftArm.Lower.Finger_1.Top.
            const std::string finger = lowerPath + ".Finger_" + std::to_string(n);
            const matrix4 root = world(finger, lower);
            draw("Tobrek.Finger", "Tobrek", root);
            draw("Tobrek.Finger", "Tobrek", world(finger + ".Top", root));
        }
        draw("Tobrek.Finger", "Tobrek", world(lowerPath + ".Thumb", lower));
    }
    draw("Ship.Counter", "Ship.Deko", Translation(0, 0, -4.5f));
    matrix4 turn;
    turn.setRotationZ(80);
    draw("Computer", "Ship.Deko", Product(turn, Translation(5.6f, -3.0f, -0.7f)));
    turn.setRotationZ(-80);
    draw("Panel", "Ship.Deko", Product(turn, Translation(-5.4f, -3.0f, -1.2f)));
    matrix4 upright, spin;
    upright.setRotationX(270);
    spin.setRotationZ(-40);
    draw("Morvane", "Morvane", Product(Product(upright, spin), Translation(-7, 0, 0.2f)));
    return scene.Picture();
}
