// A frame of the renderer captured at its device and replayed as bare Direct3D 9 calls on
// the same device: the replay must draw the very same pixels, say which calls it left out,
// and the capture's timing must see every call the recording holds.
#include "CapturingDevice.h"
#include "DeviceRenderer.h"
#include "ReadBack.h"

#include "quellax/graphics/ImageData.h"
#include "quellax/graphics/Mesh.h"
#include "support/ImageLoaderStub.h"
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {

// The renderer drawing through a capturing device put between it and its own device.
class CapturedRenderer : public DeviceRenderer {
public:
    CapturedRenderer() {
        if (!device_) return;
        capture = new CCapturingDevice(device_);
        UseDevice(d3d_, capture);
        // The states the bookkeeping sent before the swap are on the real device already.
    }

    CCapturingDevice* capture = nullptr;
};

struct Scene {
    CapturedRenderer& renderer;
    ITexture* checker;
    IVertexBuffer* buffer;
    CMesh mesh;
};

struct FrameCase {
    const char* name;
    // Draws between the scene brackets, after a clear to black.
    std::function<void(Scene&)> draw;
    // The device methods the frame calls that a replay cannot make.
    std::set<std::string> unreplayed;
};

void PrintTo(const FrameCase& frame, std::ostream* out) { *out << frame.name; }

const FrameCase kFrames[] = {
    {"blended quads, lines and a triangle on screen",
     [](Scene& s) {
         IRenderer& r = s.renderer;
         r.SetBlendPreset(kBlendOpaqueVertexColour);
         r.DrawQuad2DFlat(4, 4, 40, 30, 0xFF2040A0, 0xFF2040A0, 0xFFA04020, 0xFFA04020, 0.5f);
         r.SetBlendPreset(kBlendAlphaBlended);
         r.DrawQuad2DFlat(20, 16, 40, 40, 0x80FFFF00, 0x80FFFF00, 0x40FFFF00, 0x40FFFF00, 0.5f);
         const POINT from{2, 60}, to{60, 2}, a{10, 50}, b{30, 62}, c{50, 40};
         r.DrawLine2D(&from, &to, 0xFFFFFFFF, 0xFF00FFFF, 0.5f);
         r.DrawTriangle2DFlat(&a, &b, &c, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0.5f);
     },
     {}},
    {"a texture under point filtering, then flat colour",
     [](Scene& s) {
         IRenderer& r = s.renderer;
         r.SetBlendPreset(kBlendOpaqueTextured);
         r.SetTexture(0, s.checker);
         r.DrawQuad2D(0, 0, 64, 64, 0, 0, 1, 0, 0, 1, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0.5f);
         r.SetTexture(0, nullptr);
         r.SetBlendPreset(kBlendOpaqueVertexColour);
         r.DrawQuad2DFlat(24, 24, 16, 16, 0xFF808080, 0xFF808080, 0xFF808080, 0xFF808080, 0.5f);
     },
     {}},
    {"a lit quad under a world transform and a material",
     [](Scene& s) {
         IRenderer& r = s.renderer;
         r.SetBlendPreset(kBlendOpaqueVertexColour);
         r.SetState(kStateLighting, kValueOn, 0);
         r.SetState(kStateDiffuseMaterialSource, kValueMaterial, 0);
         RenderMaterial material;
         material.diffuse = 0xFF40C080;
         r.SetMaterial(&material);
         RenderLight light;
         light.type = kLightDirectional;
         light.diffuse = 0xFFFFFFFF;
         light.directionZ = 1.0f;
         r.SetLight(0, &light);
         r.SetState(kStateLightSwitch, kValueOn, 0);
         matrix4 world;
         world.m[0] = world.m[5] = 0.5f;
         r.SetTransform(kTransformWorld, &world);
         const CVector3 p1(-1, 1, 0.5f), p2(1, 1, 0.5f), p3(-1, -1, 0.5f), p4(1, -1, 0.5f);
         r.DrawQuad3D(&p1, &p2, &p3, &p4, 0, 0, 1, 0, 0, 1, 1, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
         const matrix4 identity;
         r.SetTransform(kTransformWorld, &identity);
         r.SetState(kStateLighting, kValueOff, 0);
     },
     {}},
    {"a listed vertex buffer and a mesh drawn through a buffer of the frame's own",
     [](Scene& s) {
         IRenderer& r = s.renderer;
         r.SetBlendPreset(kBlendOpaqueVertexColour);
         r.RenderVertexBuffer(s.buffer, 0, 0);
         matrix4 world;
         world.m[0] = world.m[5] = 0.4f;
         r.SetTransform(kTransformWorld, &world);
         r.RenderMesh(&s.mesh);
         const matrix4 identity;
         r.SetTransform(kTransformWorld, &identity);
     },
     // The temporary buffer is made and filled during the frame.
     {"CreateVertexBuffer", "GetDeviceCaps"}},
    {"drawing in a smaller viewport",
     [](Scene& s) {
         IRenderer& r = s.renderer;
         RenderViewport corner{8, 8, 32, 24, 0.0f, 1.0f};
         r.SetViewport(&corner);
         r.SetState(kStateClearColour, 0xFF304050, 0);
         r.Clear(true, false);
         r.SetBlendPreset(kBlendOpaqueVertexColour);
         r.DrawQuad2DFlat(0, 0, 64, 64, 0xFFFF8000, 0xFFFF8000, 0xFFFF8000, 0xFFFF8000, 0.5f);
         RenderViewport whole{0, 0, DeviceRenderer::kSize, DeviceRenderer::kSize, 0.0f, 1.0f};
         r.SetViewport(&whole);
     },
     {}},
};

class DeviceCallsTest : public testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(renderer.Opened()) << "no Direct3D 9 device";
        ASSERT_NE(nullptr, renderer.capture);
        renderer.UseEnvironment(&images.environment);
        renderer.SetState(kStateDepthTest, kValueOff, 0);
        renderer.SetState(kStateCullMode, kValueCullNone, 0);
        renderer.SetState(kStateLighting, kValueOff, 0);
        renderer.SetState(kStateMinificationFilter, kValuePointFilter, 0);
        renderer.SetState(kStateMagnificationFilter, kValuePointFilter, 0);
        CImageData picture;
        ASSERT_TRUE(picture.CreateData(4, 4, PF_R8G8B8));
        for (s32 y = 0; y < 4; ++y)
            for (s32 x = 0; x < 4; ++x) PutRgb(picture, x, y, (x + y) % 2 ? 0xE0E0E0 : 0x202080);
        scene.checker = renderer.CreateTextureFromImage(&picture, 1);
        ASSERT_NE(nullptr, scene.checker);
        scene.mesh = TwoTriangles(0xFFC02020, 0xFF20C040);
        scene.buffer = renderer.CreateVertexBufferFromMesh(&scene.mesh, 0x152);
        ASSERT_NE(nullptr, scene.buffer);
    }

    // A whole frame as the program makes one: brackets, clear, drawing, present.
    void Frame(const FrameCase& frame) {
        renderer.BeginScene();
        renderer.SetState(kStateClearColour, 0xFF000000, 0);
        renderer.Clear(true, false);
        frame.draw(scene);
        renderer.EndScene();
        renderer.Present(nullptr, nullptr);
    }

    ImageLoaderStub images;
    CapturedRenderer renderer;
    Scene scene{renderer, nullptr, nullptr, CMesh()};
};

TEST_P(DeviceCallsTest, TheReplayDrawsTheRenderersPixels) {
    const FrameCase& frame = GetParam();
    CCapturingDevice& capture = *renderer.capture;
    IDirect3DDevice9* real = capture.Inner();
    capture.HoldPresents(true);
    // A frame first, so that the captured one starts in the states it leaves.
    Frame(frame);

    CDeviceCalls calls;
    capture.Capture(&calls);
    capture.TimeCalls(true);
    Frame(frame);
    capture.TimeCalls(false);
    capture.Capture(nullptr);
    const std::vector<u32> drawn = ReadBackPixels(real);
    ASSERT_EQ(static_cast<size_t>(DeviceRenderer::kSize) * DeviceRenderer::kSize, drawn.size());
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), 0u), static_cast<std::ptrdiff_t>(drawn.size()))
        << "the frame drew nothing to compare";

    // Whatever the replay leaves undone stays magenta.
    real->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF00FF, 1.0f, 0);
    // The renderer lets go of what the frame made; the recording keeps it.
    renderer.DestroyVertexBuffer(scene.buffer);
    EXPECT_EQ(0u, calls.Replay(&capture)); // presents still held
    const std::vector<u32> replayed = ReadBackPixels(real);
    ASSERT_EQ(drawn.size(), replayed.size());
    size_t differing = 0;
    for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != replayed[i];
    EXPECT_EQ(0u, differing);

    std::set<std::string> unreplayed;
    for (const auto& entry : calls.Unreplayed()) unreplayed.insert(entry.first);
    EXPECT_EQ(frame.unreplayed, unreplayed);
    const std::map<std::string, u32> counts = calls.Counts();
    EXPECT_EQ(1u, counts.at("Present"));
    const std::map<std::string, DeviceCallCost> costs = capture.Costs();
    for (const auto& count : counts) {
        SCOPED_TRACE(count.first);
        ASSERT_EQ(1u, costs.count(count.first));
        EXPECT_EQ(count.second, costs.at(count.first).calls);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DeviceCallsTest, testing::ValuesIn(kFrames),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return "Frame" + std::to_string(info.index);
                         });

} // namespace
