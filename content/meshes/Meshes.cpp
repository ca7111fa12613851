/*
 * Generates the mesh content in two passes: the textures are painted, written and kept in memory,
 * then each mesh is built, serialised, written and rendered with its texture for a preview
 * picture. Files, asset entries and pictures all collect in the ContentSet, and a failure clears
 * the result without stopping the remaining work.
 */
#include "MeshCatalog.h"
#include "MeshPreview.h"
#include "content/Generators.h"
#include "content/images/ImageFiles.h"
#include "quellax/graphics/MeshFile.h"

#include <cstdio>

bool GenerateMeshes(ContentSet& set) {
    bool ok = true;
    std::vector<std::pair<std::string, Canvas>> textures;
    for (const std::string& name : MeshTextureNames()) {
        Canvas texture = BuildMeshTexture(name);
        const std::string file = MeshTextureFileOf(name);
        // The write stands before && ok so that it still runs after an earlier failure.
        ok = WriteBmp24(set, file, texture, false) && ok;
        set.AddAsset({"meshes", "Image", name, {{"File", file}, {"ColorKey", "0"}, {"ForcedFormat", "0"}}});
        // Moves the canvas away, so this must come after the write.
        textures.emplace_back(name, std::move(texture));
    }
    for (const MeshEntry& entry : MeshEntries()) {
        const CMesh mesh = entry.build();
        CByteBuffer stream;
        if (!WriteMeshStream(mesh, stream)) {
            std::fprintf(stderr, "content: the mesh %s does not fit in memory\n", entry.name);
            ok = false;
            continue;
        }
        const u8* bytes = stream.GetData();
        const std::string file = MeshFileOf(entry.name);
        ok = set.WriteFile(file, std::vector<unsigned char>(bytes, bytes + stream.GetSize())) && ok;
        set.AddAsset({"meshes", "Mesh", entry.name, {{"File", file}}});

        // Points into textures, which no longer grows here. The entry's texture name must be one
        // from the first loop.
        const Canvas* texture = nullptr;
        for (const auto& t : textures)
            if (t.first == entry.texture) texture = &t.second;
        const Canvas picture = RenderMeshPreview(mesh, *texture, 192, 144, entry.towardsEye, entry.up);
        char label[96];
        std::snprintf(label, sizeof label, "%s (%d triangles)", entry.name, int(mesh.triangles.size()));
        set.AddPicture({label, picture.Width(), picture.Height(), picture.Pixels()});
    }
    for (const auto& t : textures) set.AddPicture({t.first + " texture", t.second.Width(), t.second.Height(), t.second.Pixels()});
    return ok;
}
