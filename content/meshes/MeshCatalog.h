#pragma once
// Every mesh the game names with the texture it is drawn with, and every texture of the
// meshes, so the generator, the pose pictures and the tests share one list.
#include "content/images/Canvas.h"
#include "quellax/graphics/Mesh.h"

#include <string>
#include <vector>

struct MeshEntry {
    const char* name;
    CMesh (*build)();
    const char* texture; // the Image the game binds when it draws the mesh
    CVector3 towardsEye, up; // the view of its picture on the contact sheet
};

const std::vector<MeshEntry>& MeshEntries();
// The texture Images of the meshes, "Deko" among them, by name.
const std::vector<std::string>& MeshTextureNames();
Canvas BuildMeshTexture(const std::string& name);
// The game folder's files: "meshes\\rotofoil.msh", "meshes\\rotofoil.bmp".
std::string MeshFileOf(const std::string& name);
std::string MeshTextureFileOf(const std::string& name);
