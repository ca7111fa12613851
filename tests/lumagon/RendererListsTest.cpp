// The renderer's object lists, on a renderer without a device.
#include "quellax/lumagon/win32/Direct3D.h"

#include "quellax/graphics/Mesh.h"
#include "quellax/lumagon/win32/DX9RenderClass.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A texture that writes what happens to it into a shared journal.
class JournalTexture : public ITexture {
public:
    JournalTexture(std::vector<std::string>& journal, const char* name) : journal_(journal), name_(name) {}
    // Makes the deletion itself visible, so the tests can prove who deletes a texture and when.
    ~JournalTexture() override { journal_.push_back(name_ + " deleted"); }
    bool Invalidate() override {
        journal_.push_back(name_ + " invalidated");
        return true;
    }

private:
    // Held by reference and written to from the destructor, so the journal must outlive the
    // texture. The tests declare it first for that reason.
    std::vector<std::string>& journal_;
    std::string name_;
};

typedef std::vector<std::string> Journal;

// Registered textures belong to the renderer, which deletes them. DestroyAllTextures finishes one
// texture before it starts the next, so "a" is deleted before "b" is even invalidated.
TEST(RendererLists, TexturesAreInvalidatedThenDeletedInListOrder) {
    Journal journal;
    CDX9RenderClass renderer(nullptr);
    renderer.RegisterTexture(new JournalTexture(journal, "a"));
    renderer.RegisterTexture(new JournalTexture(journal, "b"));
    renderer.InvalidateAllTextures();
    EXPECT_EQ((Journal{"a invalidated", "b invalidated"}), journal);
    journal.clear();
    renderer.DestroyAllTextures();
    EXPECT_EQ((Journal{"a invalidated", "a deleted", "b invalidated", "b deleted"}), journal);
    EXPECT_TRUE(renderer.Textures().empty());
    renderer.DestroyAllTextures(); // an empty list: nothing happens
}

TEST(RendererLists, DestroyTextureDeletesOnlyAListedTexture) {
    Journal journal;
    CDX9RenderClass renderer(nullptr);
    JournalTexture* listed = new JournalTexture(journal, "listed");
    // This one lives on the stack, so deleting it would be an error. Its own "deleted" line is
    // written only at the end of the test, after the journal has been checked.
    JournalTexture unlisted(journal, "unlisted");
    renderer.RegisterTexture(listed);
    renderer.DestroyTexture(&unlisted);
    renderer.DestroyTexture(nullptr);
    EXPECT_TRUE(journal.empty());
    renderer.DestroyTexture(listed);
    EXPECT_EQ((Journal{"listed invalidated", "listed deleted"}), journal);
    EXPECT_TRUE(renderer.Textures().empty());
}

// The mesh has a vertex and a triangle, so the refusals do not come from an empty mesh. A buffer
// that could not be made must not be left in the renderer's list either.
TEST(RendererLists, WithoutADeviceNoBufferIsMadeAndNothingIsDrawn) {
    CDX9RenderClass renderer(nullptr);
    CMesh mesh;
    mesh.AddVertex(0, 0, 0);
    mesh.AddTriangle(MeshTriangle());
    EXPECT_EQ(nullptr, renderer.CreateVertexBuffer(1, 0x152));
    EXPECT_EQ(nullptr, renderer.CreateVertexBufferFromMesh(&mesh, 0x152));
    EXPECT_FALSE(renderer.RenderMesh(&mesh));
    EXPECT_TRUE(renderer.VertexBuffers().empty());
}

} // namespace
