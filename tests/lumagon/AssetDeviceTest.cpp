// The renderer-owned assets on a real device: an asset project's images, image sections,
// fonts and meshes loaded into holders in the asset entries, and released again.
#include "DeviceRenderer.h"

#include "FontFileBuilder.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/core/ByteBuffer.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/AssetHolder.h"
#include "quellax/graphics/MeshFile.h"
#include "quellax/lumagon/win32/DX9Texture.h"
#include "support/CaptureMonitor.h"
#include "support/ImageLoaderStub.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>

namespace {


// The name is passed as an argument and not as the format, so a percent sign in it stays literal.
std::string AppPath(const std::string& name) { return MakeAppPath("%s", name.c_str()); }

// Each test starts with the same project declared but not loaded, and calls LoadAssets itself.
// Every asset type has at least one entry that can load and one that cannot, so one run covers
// both outcomes.
class AssetDeviceTest : public testing::Test {
protected:
    AssetDeviceTest() : folder(AppPath("asset_device_tests")) {}

    void SetUp() override {
        ASSERT_TRUE(renderer.Opened()) << "no Direct3D 9 device";
        // LoadAssets takes no arguments: the renderer is given only the environment, so the asset
        // entries have to be registered there as a service first.
        images.environment.SetService("AssetLoader", &assets);
        renderer.UseEnvironment(&images.environment);

        // The pictures are registered with the stub loader, while the font and mesh below are
        // written to disk. The colours tell the levels of Tex apart: red for the picture itself,
        // green for its mip file.
        Fill(images.Add(AppPath("asset_device_tests\\tex.bmp"), 64, 64, PF_R8G8B8), 0xFF0000);
        Fill(images.Add(AppPath("asset_device_tests\\tex1.bmp"), 32, 32, PF_R8G8B8), 0x00FF00);
        Fill(images.Add(AppPath("asset_device_tests\\grid.bmp"), 256, 256, PF_R8G8B8), 0xFF00FF);
        FontFileBuilder font(PF_R8G8B8, 1);
        font.Block(1).Letter('A', 3, 4, 3, 0x123456);
        folder.WriteFile("font.fnt", font.Bytes());
        CMesh mesh;
        // Bit 0 of i gives x and bit 1 gives y, so the corners are (0,0), (1,0), (0,1) and (1,1),
        // all at z = 2. The bounds checked later follow from this.
        for (int i = 0; i < 4; ++i) mesh.AddVertex(f32(i & 1), f32(i >> 1), 2.0f);
        MeshTriangle first, second;
        second.indices[0] = 1;
        second.indices[1] = 3;
        second.indices[2] = 2;
        mesh.AddTriangle(first);
        mesh.AddTriangle(second);
        CByteBuffer stream;
        ASSERT_TRUE(WriteMeshStream(mesh, stream));
        folder.WriteFile("mesh.t3d", std::string(reinterpret_cast<const char*>(stream.GetData()), stream.GetSize()));
        // This file exists but holds plain text, so it is the mesh reader that has to refuse it,
        // not the opening of the file.
        folder.WriteFile("damaged.t3d", "not a mesh");

        // The attributes hold paths relative to the application folder, while the stub knows the
        // pictures by full path. A load therefore succeeds only if the path is completed first.
        Declare(kAssetImage, "Tex", {{"File", "asset_device_tests\\tex.bmp"}, {"MipMap1", "asset_device_tests\\tex1.bmp"}});
        Declare(kAssetImage, "Missing", {{"File", "asset_device_tests\\none.bmp"}});
        Declare(kAssetImageSection, "Sec", {{"Image", "Tex"}, {"X", "16"}, {"Y", "0"}, {"W", "16"}, {"H", "32"},
                                            {"Flags", "5"}});
        Declare(kAssetImageSection, "Bad", {{"Image", "Nope"}});
        Declare(kAssetFont, "G", {{"File", "asset_device_tests\\grid.bmp"}, {"LoadFlags", "10"}, {"ColorKey", "FF00FF"}});
        Declare(kAssetFont, "F", {{"File", "asset_device_tests\\font.fnt"}, {"LoadFlags", "0"}});
        Declare(kAssetFont, "Lost", {{"File", "asset_device_tests\\lost.fnt"}});
        Declare(kAssetMesh, "M", {{"File", "asset_device_tests\\mesh.t3d"}});
        Declare(kAssetMesh, "Broken", {{"File", "asset_device_tests\\damaged.t3d"}});
    }

    // The renderer goes first: ReleaseAssets sets the object of each entry to null, so ReleaseAll
    // then finds entries that no longer point at a holder.
    void TearDown() override {
        renderer.ReleaseAssets();
        assets.ReleaseAll();
    }

    static CImageData& Fill(CImageData& image, u32 rgb) {
        for (s32 y = 0; y < image.GetHeight(); ++y)
            for (s32 x = 0; x < image.GetWidth(); ++x) PutRgb(image, x, y, rgb);
        return image;
    }

    // Indexing creates the entry when it is absent, so declaring the same type and name twice
    // would change one entry and not add a second.
    void Declare(s32 type, const std::string& name, std::initializer_list<std::pair<const char*, const char*>> attributes) {
        AssetEntry& entry = assets.entries[type][name];
        entry.element.SetAttribute("Name", name);
        for (const auto& attribute : attributes) entry.element.SetAttribute(attribute.first, attribute.second);
    }

    // The cast is unchecked. The result is null when the asset failed to load, so callers test it
    // before use.
    const CAssetHolder* Holder(s32 type, const std::string& name) {
        return static_cast<const CAssetHolder*>(assets.Find(type, name));
    }

    ScratchFolder folder;
    // The renderer looks the loaders up until it is destroyed.
    ImageLoaderStub images;
    CAssetLoader assets;
    DeviceRenderer renderer;
};

TEST_F(AssetDeviceTest, EveryTypeLoadsIntoItsEntryAndFailuresAreLoggedByName) {
    // The monitor has to exist before the load, because the failure lines are written during it.
    CaptureMonitor monitor;
    renderer.LoadAssets();

    const CAssetHolder* tex = Holder(kAssetImage, "Tex");
    ASSERT_NE(nullptr, tex);
    EXPECT_EQ("Tex", tex->name);
    ASSERT_NE(nullptr, tex->texture);
    EXPECT_EQ(64u, tex->texture->width);
    const CDX9Texture* own = static_cast<const CDX9Texture*>(tex->texture);
    // Level 0 comes from File and level 1 from MipMap1; no further levels are made down to 1 x 1.
    EXPECT_EQ(2u, own->texture->GetLevelCount());
    EXPECT_EQ(std::vector<std::string>{AppPath("asset_device_tests\\tex1.bmp")}, own->mipFiles);
    EXPECT_EQ(nullptr, Holder(kAssetImage, "Missing"));
    EXPECT_TRUE(monitor.HasLine("[Error]Lumagon: Failed to load image Missing"));

    const CAssetHolder* sec = Holder(kAssetImageSection, "Sec");
    ASSERT_NE(nullptr, sec);
    // The section points at the texture of Tex and has none of its own, so images must be loaded
    // before the sections that name them.
    EXPECT_EQ(tex->texture, sec->section.texture);
    // The section starts at x = 16 and is 16 wide in a 64-pixel texture: 16 / 64 = 0.25 and 32 /
    // 64 = 0.5. Its height of 32 ends at 32 / 64 = 0.5.
    EXPECT_FLOAT_EQ(0.25f, sec->section.leftU);
    EXPECT_FLOAT_EQ(0.5f, sec->section.rightU);
    EXPECT_FLOAT_EQ(0.0f, sec->section.topV);
    EXPECT_FLOAT_EQ(0.5f, sec->section.bottomV);
    EXPECT_EQ(5u, sec->section.flags);
    EXPECT_EQ(nullptr, Holder(kAssetImageSection, "Bad"));
    EXPECT_TRUE(monitor.HasLine("[Error]Lumavex: ImageSection Asset, Image Nope not found"));

    const CAssetHolder* grid = Holder(kAssetFont, "G");
    const CAssetHolder* file = Holder(kAssetFont, "F");
    ASSERT_NE(nullptr, grid);
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(3, file->font->GetTextWidth("A"));
    EXPECT_EQ(16, grid->font->GetTextHeight("A")); // a grid cell is 256 / 16 high
    EXPECT_TRUE(monitor.HasLine("[Error]Lumavex: Failed to load font Lost"));

    // Mesh entries hold the derived holder, which keeps both the mesh data and the vertex buffer
    // built from it.
    const CMeshAssetHolder* mesh = static_cast<const CMeshAssetHolder*>(Holder(kAssetMesh, "M"));
    ASSERT_NE(nullptr, mesh);
    EXPECT_EQ(2u, mesh->mesh.triangles.size());
    EXPECT_EQ(1.0f, mesh->mesh.bounds.max.x);
    EXPECT_EQ(2.0f, mesh->mesh.bounds.min.z);
    ASSERT_NE(nullptr, mesh->buffer);
    EXPECT_EQ(2, mesh->buffer->GetTriangleCount());
    EXPECT_EQ(nullptr, Holder(kAssetMesh, "Broken"));
    EXPECT_TRUE(monitor.HasLine("[Error]Lumavex: Failed to load Mesh Broken"));
}

TEST_F(AssetDeviceTest, TheMipFileFillsLevelOne) {
    renderer.LoadAssets();
    const CAssetHolder* tex = Holder(kAssetImage, "Tex");
    ASSERT_NE(nullptr, tex);
    // Depth test and culling are off so that nothing can reject the quad, and point filtering
    // takes the colour from a single level without blending red and green.
    renderer.SetState(kStateDepthTest, kValueOff, 0);
    renderer.SetState(kStateCullMode, kValueCullNone, 0);
    renderer.SetState(kStateMinificationFilter, kValuePointFilter, 0);
    renderer.SetState(kStateMagnificationFilter, kValuePointFilter, 0);
    renderer.SetState(kStateMipFilter, kValuePointFilter, 0);
    renderer.SetBlendPreset(kBlendOpaqueTextured);
    renderer.SetTexture(0, tex->texture);
    renderer.Begin();
    // The 64-texel texture is drawn 32 pixels wide, two texels to a pixel, which selects level 1.
    // Were the mip file ignored, the pixel would not be pure green.
    renderer.DrawQuad2D(0, 0, 32, 32, 0, 0, 1, 0, 0, 1, 1, 1, 0xFFFFFFFF, 0, 0, 0, 0.5f);
    renderer.End();
    EXPECT_EQ(0x00FF00u, renderer.Pixel(16, 16));
}

TEST_F(AssetDeviceTest, ReleasingEmptiesTheEntriesAndLeavesTheObjectsWithTheRenderer) {
    renderer.LoadAssets();
    // The counts are taken before the release, since the point is that releasing does not change
    // them.
    const std::size_t textures = renderer.Textures().size(), fonts = renderer.Fonts().size(),
                      buffers = renderer.VertexBuffers().size();
    renderer.ReleaseAssets();
    for (const auto& type : assets.entries)
        for (const auto& entry : type.second) EXPECT_EQ(nullptr, entry.second.object) << entry.first;
    EXPECT_EQ(textures, renderer.Textures().size());
    EXPECT_EQ(fonts, renderer.Fonts().size());
    EXPECT_EQ(buffers, renderer.VertexBuffers().size());
    // Only G and F became fonts and only M became a buffer: the failed Lost and Broken left
    // nothing behind in the renderer's lists.
    EXPECT_EQ(2u, fonts);
    EXPECT_EQ(1u, buffers);
}

TEST_F(AssetDeviceTest, LoadingTwiceReplacesTheHoldersAndSaysSo) {
    renderer.LoadAssets();
    // Created after the first load, so the lines it holds can only come from the second.
    CaptureMonitor monitor;
    renderer.LoadAssets();
    EXPECT_TRUE(monitor.HasLine("[Error]Lumagon: Asset already loaded! Tex"));
    EXPECT_TRUE(monitor.HasLine("[Error]Lumavex: Asset already loaded! Sec"));
    EXPECT_TRUE(monitor.HasLine("[Error]Lumavex: Asset already loaded! M"));
    EXPECT_EQ("Tex", Holder(kAssetImage, "Tex")->name);
}

} // namespace
