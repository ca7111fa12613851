// The renderer on a real Direct3D 9 device (under Wine, its software OpenGL): blend
// presets, viewport, lights and vertex buffers drawn and read back from the target.
#include "DeviceRenderer.h"

#include "quellax/graphics/Mesh.h"
#include "quellax/lumagon/win32/DX9VertexBuffer.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The middle of the square target, well away from its edges, so a quad that covers the target is
// read where edge rules can't matter.
const u32 kCentre = DeviceRenderer::kSize / 2;
// The target's far edge in pixels, as a float for vertex positions and for turning clip space into
// pixels.
const f32 kFar = static_cast<f32>(DeviceRenderer::kSize);

// googletest builds a new fixture for each test, so a renderer and its states are never shared
// between tests. SetUp turns off whatever could hide or tint a flat colour; the helpers then
// clear, fill a texel and draw, and a test reads single pixels back.
class DeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so tests use the device
        // without checking it again.
        ASSERT_TRUE(renderer.Opened()) << "no Direct3D 9 device";
        device = renderer.Device();
        // With the depth test off, depth left by an earlier draw can't reject a quad. With culling
        // off, the winding of the vertices doesn't matter. With lighting off, vertex colours
        // arrive unchanged, and the light test turns it on again.
        renderer.SetState(kStateDepthTest, kValueOff, 0);
        renderer.SetState(kStateCullMode, kValueCullNone, 0);
        renderer.SetState(kStateLighting, kValueOff, 0);
    }
    // Runs before the renderer member is destroyed, so the texture goes while its device still
    // exists. It also runs after a failed SetUp, when the texture is still null.
    void TearDown() override {
        if (texture) texture->Release();
    }

    void ClearTo(u32 colour) {
        // Clear takes no colour, so the colour has to be set as a state first.
        renderer.SetState(kStateClearColour, colour, 0);
        renderer.Clear(true, false);
    }

    // A one-texel texture on stage 0.
    void UseTexel(u32 argb) {
        // The texture is made on first use, and later calls only rewrite its texel. A failed
        // assertion here leaves this helper, not the calling test.
        if (!texture) {
            ASSERT_HRESULT_SUCCEEDED(
                device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
        }
        D3DLOCKED_RECT locked;
        ASSERT_HRESULT_SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0));
        // A u32 written as 0xAARRGGBB has the byte layout of A8R8G8B8 on a little-endian machine.
        // With a single texel the row pitch plays no part.
        std::memcpy(locked.pBits, &argb, sizeof(argb));
        texture->UnlockRect(0);
        device->SetTexture(0, texture);
    }

    // A screen-space quad over the whole target in one vertex colour.
    void DrawScreenQuad(u32 colour) {
        // The members must follow the order of the vertex format set below: position with rhw,
        // diffuse colour, one texture coordinate pair. That is 16 + 4 + 8 = 28 bytes, which is
        // also the stride passed to the draw.
        struct Vertex {
            f32 x, y, z, rhw;
            u32 colour;
            f32 u, v;
        };
        // Strip order: top left, top right, bottom left, bottom right. Positions with rhw skip the
        // transforms and lighting, so only texture stages and blending decide the pixel.
        const Vertex quad[4] = {{0, 0, 0.5f, 1, colour, 0, 0},
                                {kFar, 0, 0.5f, 1, colour, 1, 0},
                                {0, kFar, 0.5f, 1, colour, 0, 1},
                                {kFar, kFar, 0.5f, 1, colour, 1, 1}};
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        renderer.Begin();
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
        renderer.End();
    }

    // A quad over the whole clip space, facing -z, for the transform pipeline.
    void DrawClipSpaceQuad() {
        // Position, normal, then colour, as the vertex format requires. No matrix is set here, so
        // corners at -1 and 1 fill the viewport only while the transforms are identity.
        struct Vertex {
            f32 x, y, z, nx, ny, nz;
            u32 colour;
        };
        const u32 white = 0xFFFFFFFF;
        const Vertex quad[4] = {{-1, -1, 0.5f, 0, 0, -1, white},
                                {1, -1, 0.5f, 0, 0, -1, white},
                                {-1, 1, 0.5f, 0, 0, -1, white},
                                {1, 1, 0.5f, 0, 0, -1, white}};
        device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
        renderer.Begin();
        device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex));
        renderer.End();
    }

    DeviceRenderer renderer;
    // Borrowed from the renderer in SetUp and not released here.
    IDirect3DDevice9* device = nullptr;
    // Owned by the fixture; null until UseTexel first runs.
    IDirect3DTexture9* texture = nullptr;
};

// Texel, background and vertex are ARGB; expected is RGB without alpha.
struct PresetCase {
    const char* what;
    BlendPreset preset;
    u32 texel, background, vertex, expected;
};

TEST_F(DeviceTest, BlendPresetsGiveTheirPixel) {
    const u32 white = 0xFFFFFFFF, blue = 0xFF0000FF, green = 0xFF00FF00;
    // Alpha 0x80 is 128/255, so red over blue gives red 255 * 128/255 = 0x80 and blue 255 *
    // 127/255 = 0x7F. Additive by alpha scales only the source, so the green background stays at
    // 0xFF. The pair with alpha 7 and 8 fixes the alpha test's limit from both sides.
    const PresetCase cases[] = {
        {"opaque textured draws alpha 0", kBlendOpaqueTextured, 0x00C86432, blue, white, 0xC86432},
        {"opaque textured modulates", kBlendOpaqueTextured, 0xFFFFFFFF, blue, 0xFF804020, 0x804020},
        {"vertex colour ignores the texture", kBlendOpaqueVertexColour, 0xFFFF0000, blue, 0xFF204060, 0x204060},
        {"alpha test discards 7", kBlendAlphaTested, 0x07FF0000, blue, white, 0x0000FF},
        {"alpha test keeps 8", kBlendAlphaTested, 0x08FF0000, blue, white, 0xFF0000},
        {"alpha blend halves", kBlendAlphaBlended, 0x80FF0000, blue, white, 0x80007F},
        {"additive: red and green", kBlendAdditive, 0xFFFF0000, green, white, 0xFFFF00},
        {"test and blend discards 7", kBlendAlphaTestedBlended, 0x07FF0000, blue, white, 0x0000FF},
        {"test and blend blends 128", kBlendAlphaTestedBlended, 0x80FF0000, blue, white, 0x80007F},
        {"additive by alpha", kBlendAdditiveByAlpha, 0x80FF0000, green, white, 0x80FF00},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Blending reads the target, so each case needs a fresh background.
        ClearTo(c.background);
        UseTexel(c.texel);
        renderer.SetBlendPreset(c.preset);
        DrawScreenQuad(c.vertex);
        const u32 pixel = renderer.Pixel(kCentre, kCentre);
        // The tolerance of 2 per channel allows for rounding in the blend.
        EXPECT_TRUE(ColourNear(pixel, c.expected, 2)) << std::hex << pixel << " instead of " << c.expected;
    }
}

TEST_F(DeviceTest, AViewportLimitsDrawingAndLeavesTheStoredOneFull) {
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    ClearTo(0xFF000000);
    RenderViewport right;
    right.x = 48;
    right.width = 100; // clipped to the back buffer's edge
    right.height = DeviceRenderer::kSize;
    EXPECT_TRUE(renderer.SetViewport(&right));
    DrawClipSpaceQuad();
    // The viewport begins at x 48, so 56 lies 8 pixels inside it and 40 lies 8 pixels outside,
    // where the clear colour must remain.
    EXPECT_EQ(0xFFFFFFu, renderer.Pixel(56, kCentre));
    EXPECT_EQ(0x000000u, renderer.Pixel(40, kCentre));

    // Beyond the right edge: a viewport of width 0 there, so nothing is drawn.
    ClearTo(0xFF000000);
    RenderViewport beyond = right;
    beyond.x = 100;
    EXPECT_TRUE(renderer.SetViewport(&beyond));
    DrawClipSpaceQuad();
    EXPECT_EQ(0x000000u, renderer.Pixel(56, kCentre));

    // Read after both calls, so neither the clipped nor the empty rectangle may have replaced the
    // stored viewport.
    RenderViewport stored;
    renderer.GetViewport(&stored);
    EXPECT_EQ(0u, stored.x);
    EXPECT_EQ(DeviceRenderer::kSize, stored.width);
    EXPECT_EQ(DeviceRenderer::kSize, stored.height);
}

TEST_F(DeviceTest, ADirectionalLightLightsTheMaterialAlsoAfterAReset) {
    // This preset takes the diffuse colour, which with lighting on is the lit colour.
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    renderer.SetState(kStateLighting, kValueOn, 0);
    // Without this the white vertex colour could stand in for the material.
    renderer.SetState(kStateDiffuseMaterialSource, kValueMaterial, 0);
    renderer.SetState(kStateAmbientColour, 0, 0);
    RenderMaterial material;
    material.diffuse = 0xFF40C080;
    ASSERT_TRUE(renderer.SetMaterial(&material));
    RenderLight light;
    light.type = kLightDirectional;
    light.diffuse = 0xFFFFFFFF;
    light.directionZ = 1.0f; // towards the quad, which faces -z
    ASSERT_TRUE(renderer.SetLight(0, &light));
    renderer.SetState(kStateLightSwitch, kValueOn, 0);

    // The second pass sets no material, light or lighting state again, so its pixel is right only
    // if the renderer restored them. The light travels along +z against a normal of -z, so the
    // cosine is 1 and, with no ambient, the material's diffuse colour comes out whole.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first device" : "after a reset");
        ClearTo(0xFF000000);
        DrawClipSpaceQuad();
        const u32 pixel = renderer.Pixel(kCentre, kCentre);
        EXPECT_TRUE(ColourNear(pixel, 0x40C080, 2)) << std::hex << pixel;
        ASSERT_TRUE(renderer.Reset());
    }
}

// The pixel of a clip-space point.
u32 ScreenX(f32 x) { return static_cast<u32>((x + 1.0f) * 0.5f * kFar); }
// Clip space points up and rows count down, hence the flip: y -0.3 gives 0.65 of the height. The
// edge value -1 would give a row just past the target, so callers pass points inside.
u32 ScreenY(f32 y) { return static_cast<u32>((1.0f - y) * 0.5f * kFar); }

TEST_F(DeviceTest, AMeshBufferAppearsAtItsProjectedPositionAlsoAfterAReset) {
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    const CMesh mesh = TwoTriangles();
    IVertexBuffer* buffer = renderer.CreateVertexBufferFromMesh(&mesh, 0x152);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(2, buffer->GetTriangleCount());
    // The centroid lies inside its triangle, far from the edges: y is -0.9 / 3 = -0.3, and x is
    // -1.9 / 3 = -0.633 on the left and 0.633 on the right.
    const f32 centroidY = (-0.9f - 0.9f + 0.9f) / 3.0f;
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first device" : "after a reset");
        ClearTo(0xFF000000);
        renderer.Begin();
        EXPECT_TRUE(renderer.RenderVertexBuffer(buffer, 0, 0));
        renderer.End();
        EXPECT_EQ(0xFF0000u, renderer.Pixel(ScreenX((-0.9f - 0.1f - 0.9f) / 3.0f), ScreenY(centroidY)));
        EXPECT_EQ(0x00FF00u, renderer.Pixel(ScreenX((0.1f + 0.9f + 0.9f) / 3.0f), ScreenY(centroidY)));
        // The triangles span x -0.9 to -0.1 and 0.1 to 0.9, so the centre column falls in the gap
        // between them.
        EXPECT_EQ(0x000000u, renderer.Pixel(kCentre, 2));
        ASSERT_TRUE(renderer.Reset());
    }
}

TEST_F(DeviceTest, ACloneIsListedAndDrawsTheSame) {
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    const CMesh mesh = TwoTriangles();
    IVertexBuffer* original = renderer.CreateVertexBufferFromMesh(&mesh, 0x152);
    ASSERT_NE(nullptr, original);
    IVertexBuffer* clone = renderer.CloneVertexBuffer(original);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(2u, renderer.VertexBuffers().size());
    EXPECT_EQ(original->GetVertexFormat(), clone->GetVertexFormat());
    EXPECT_EQ(original->GetVertexCount(), clone->GetVertexCount());
    // Compares 216 bytes of vertex data, so a clone with the right format and count but other
    // contents fails.
    EXPECT_EQ(0, std::memcmp(original->GetData(), clone->GetData(), 6 * 36));

    // Removing the original before drawing shows that the clone doesn't depend on it.
    renderer.DestroyVertexBuffer(original);
    EXPECT_EQ(1u, renderer.VertexBuffers().size());
    renderer.DestroyVertexBuffer(original); // already gone: ignored
    ClearTo(0xFF000000);
    renderer.Begin();
    EXPECT_TRUE(renderer.RenderVertexBuffer(clone, 0, 0));
    renderer.End();
    EXPECT_EQ(0x00FF00u, renderer.Pixel(ScreenX(0.633f), ScreenY(-0.3f)));
}

TEST_F(DeviceTest, AnEmptyBufferHasNoChunksAndDrawsNothing) {
    IVertexBuffer* empty = renderer.CreateVertexBuffer(0x152);
    ASSERT_NE(nullptr, empty);
    // The chunk list belongs to the Direct3D 9 class, not to the interface, hence the cast.
    EXPECT_TRUE(static_cast<CDX9VertexBuffer*>(empty)->ChunkTriangles().empty());
    ClearTo(0xFF000000);
    renderer.Begin();
    // Drawing nothing still counts as success.
    EXPECT_TRUE(renderer.RenderVertexBuffer(empty, 0, 0));
    renderer.End();
    EXPECT_EQ(0x000000u, renderer.Pixel(kCentre, kCentre));
}

TEST_F(DeviceTest, RenderMeshDrawsATemporaryBuffer) {
    renderer.SetBlendPreset(kBlendOpaqueVertexColour);
    const CMesh mesh = TwoTriangles();
    ClearTo(0xFF000000);
    renderer.Begin();
    EXPECT_TRUE(renderer.RenderMesh(&mesh));
    renderer.End();
    // No buffer may stay in the renderer's list once the mesh is drawn.
    EXPECT_TRUE(renderer.VertexBuffers().empty());
    EXPECT_EQ(0xFF0000u, renderer.Pixel(ScreenX(-0.633f), ScreenY(-0.3f)));
}

} // namespace
