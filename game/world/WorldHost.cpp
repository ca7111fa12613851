/*
 * Keeps the one pointer through which the world reaches its host. SetWorldHost swaps it and
 * WorldHost reads it afresh on each call, falling back to a built-in empty host while it is null.
 * Nothing here deletes a host, so whoever sets one must keep it alive until it is replaced.
 */
#include "WorldHost.h"
#include "quellax/core/Registry.h"
#include "quellax/graphics/Mesh.h"

namespace {

// Answers as if the program had loaded nothing: every world operation that needs a
// plug-in or an asset then skips it instead of calling through null.
class CEmptyWorldHost : public IWorldHost {
public:
    // A reference cannot be null, so even the empty host needs a real registry; what is written to
    // it stays for later callers.
    CRegistry& Settings() override { return settings_; }
    ISound* Sound() override { return nullptr; }
    IMusic* Music() override { return nullptr; }
    IInput* Input() override { return nullptr; }
    IRenderer* Renderer() override { return nullptr; }
    CEventQueue* Queue() override { return nullptr; }
    const CMesh* FindMesh(const std::string&) override { return nullptr; }
    CBoundingBox MeshBounds(const std::string&) override { return CBoundingBox(); }
    IVertexBuffer* MeshBuffer(const std::string&) override { return nullptr; }
    ITexture* Image(const std::string&) override { return nullptr; }
    CImageSection Section(const std::string&) override { return CImageSection(); }
    u32 SoundHandle(const std::string&) override { return 0; }
    CScore* ScoreTable(u32) override { return nullptr; }
    std::string AppPath(const std::string& relative) override { return relative; }

private:
    CRegistry settings_;
};

// The pointer is a local static, set to null on first use, so a call during another file's static
// initialisation finds it ready. Returning a reference lets SetWorldHost assign through it.
IWorldHost*& CurrentHost() {
    static IWorldHost* host = nullptr;
    return host;
}

} // namespace

IWorldHost& WorldHost() {
    static CEmptyWorldHost empty;
    IWorldHost* host = CurrentHost();
    return host ? *host : empty;
}

// The returned pointer lets a caller put the earlier host back; passing null brings back the empty
// one.
IWorldHost* SetWorldHost(IWorldHost* host) {
    IWorldHost* previous = CurrentHost();
    CurrentHost() = host;
    return previous;
}
