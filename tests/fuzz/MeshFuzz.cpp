// The mesh chunk stream (mesh asset files) and the compressed mesh cache. A loaded mesh
// is used as the game uses one (bounds, flat normals, ray tests) and written out again:
// writing, reading and writing once more must give the same bytes.
#include "FuzzSupport.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/graphics/MeshFile.h"
#include <cstring>
#include <memory>

namespace {

void Use(const CMesh& loaded) {
    CMesh mesh = loaded;
    mesh.ComputeBoundingBox();
    CVector3 hit;
    mesh.RayIntersect(CVector3(0, 100, 0), CVector3(0, -100, 0), hit);
    mesh.CheckTriangles();
}

CByteBuffer Written(const CMesh& mesh) {
    CByteBuffer bytes;
    if (!WriteMeshStream(mesh, bytes)) FuzzFailure("a loaded mesh cannot be written");
    return bytes;
}

void CheckRewrite(const CMesh& mesh) {
    const CByteBuffer first = Written(mesh);
    CMemoryStream stream(first.GetData(), first.GetSize(), 1);
    const std::unique_ptr<CMesh> again(LoadT3D(stream));
    if (!again) FuzzFailure("a written mesh stream does not load");
    const CByteBuffer second = Written(*again);
    if (first.GetSize() != second.GetSize() || std::memcmp(first.GetData(), second.GetData(), first.GetSize()) != 0)
        FuzzFailure("a written mesh stream reads back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
#if defined(QUELLAX_FUZZ_MESH_CACHE)
    const std::unique_ptr<CMesh> mesh(LoadT3DFile(WriteInputFile("cache.t3d", data, size).c_str()));
#else
    CMemoryStream stream(data, static_cast<u32>(size), 1);
    const std::unique_ptr<CMesh> mesh(LoadT3D(stream));
#endif
    if (!mesh) return 0;
    Use(*mesh);
    CheckRewrite(*mesh);
    return 0;
}
