// The renderer library as the program sees it: loaded by file name, bound through its
// export, and called through the renderer interface across the module boundary. This
// program is built from the interface headers alone; none of the renderer's code is
// linked into it.
#include <windows.h>

#include "quellax/core/IRenderer.h"
#include "quellax/core/win32/PluginExports.h"
#include "quellax/lumagon/RecordLayout.h"
#include <gtest/gtest.h>
#include <string>

namespace {

typedef GetInterfaceFunction<IRenderer> GetRendererFunction;

template <typename Function>
Function Bind(HMODULE library, const char* name) {
    return FindPluginExport<Function>(library, name);
}

class RendererLibrary : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        library = LoadLibraryA(GetParam());
        ASSERT_NE(nullptr, library) << GetParam() << " error " << GetLastError();
        getInterface = Bind<GetRendererFunction>(library, kGetInterfaceExport);
        ASSERT_NE(nullptr, getInterface);
        renderer = getInterface();
        ASSERT_NE(nullptr, renderer);
    }
    void TearDown() override {
        if (library) FreeLibrary(library);
    }

    HMODULE library = nullptr;
    GetRendererFunction getInterface = nullptr;
    IRenderer* renderer = nullptr;
};

TEST_P(RendererLibrary, ExportsOneRendererAndItsType) {
    EXPECT_EQ(renderer, getInterface());
    auto getType = Bind<GetInterfaceTypeFunction>(library, kGetInterfaceTypeExport);
    ASSERT_NE(nullptr, getType);
    EXPECT_EQ(0, getType());
}

TEST_P(RendererLibrary, BeforeCreateEveryOperationAnswersItsDefault) {
    EXPECT_FALSE(renderer->IsReady());
    EXPECT_FALSE(renderer->IsFullscreen());
    EXPECT_FALSE(renderer->BeginScene());
    EXPECT_EQ(0, renderer->GetWidth());
    EXPECT_EQ(0, renderer->GetHeight());
    EXPECT_FALSE(renderer->SaveScreenshot(nullptr));

    RenderViewport viewport;
    viewport.x = viewport.width = 99;
    viewport.maxZ = 7.0f;
    EXPECT_EQ(&viewport, renderer->GetViewport(&viewport));
    EXPECT_EQ(0u, viewport.x);
    EXPECT_EQ(0u, viewport.width);
    EXPECT_EQ(0.0f, viewport.minZ);
    EXPECT_EQ(1.0f, viewport.maxZ);

    EXPECT_EQ(nullptr, renderer->CreateVertexBuffer(2, 0x152));
    EXPECT_EQ(nullptr, renderer->CloneVertexBuffer(nullptr));
    EXPECT_FALSE(renderer->RenderVertexBuffer(nullptr, 0, 0));
}

TEST_P(RendererLibrary, StatesAndTransformsAreKeptAcrossTheBoundary) {
    // Without a device a state is remembered for the device to come, and answered false.
    EXPECT_FALSE(renderer->SetState(kStateAlphaBlending, kValueOn, 0));
    EXPECT_TRUE(renderer->SetState(kStateAlphaBlending, kValueOn, 0));
    EXPECT_TRUE(renderer->SetState(kStateClearColour, 0xFF102030, 0));
    EXPECT_FALSE(renderer->SetState(kStateSourceBlend, kValueInverseSourceAlpha, 0));

    matrix4* none = nullptr;
    EXPECT_EQ(none, renderer->GetTransform(nullptr, kTransformWorld));
    RenderLight light;
    light.type = kLightDirectional;
    EXPECT_FALSE(renderer->SetLight(-1, &light));
    EXPECT_FALSE(renderer->SetLight(8, &light));

    // A string built here is read there.
    renderer->DrawText(nullptr, 0, 0, std::string("a text longer than the short-string buffer"), 0xFFFFFFFF, 0.0f);
    renderer->SetBlendPreset(kBlendAlphaBlended);
}

TEST_P(RendererLibrary, DestroyIsSafeWithoutADeviceAndTwice) {
    EXPECT_TRUE(renderer->Destroy());
    EXPECT_TRUE(renderer->Destroy());
    renderer->DestroyTexture(reinterpret_cast<ITexture*>(&library)); // not listed: no effect
    renderer->DestroyAllTextures();
    renderer->DestroyAllVertexBuffers();
}

TEST_P(RendererLibrary, LoadsAgainAfterBeingFreed) {
    renderer->SetState(kStateClearColour, 0xFF00FF00, 0);
    ASSERT_TRUE(FreeLibrary(library));
    library = LoadLibraryA(GetParam());
    ASSERT_NE(nullptr, library);
    auto again = Bind<GetRendererFunction>(library, kGetInterfaceExport);
    ASSERT_NE(nullptr, again);
    IRenderer* fresh = again();
    ASSERT_NE(nullptr, fresh);
    EXPECT_FALSE(fresh->IsReady());
    EXPECT_TRUE(fresh->Destroy());
}

// The program loads the renderer under the name Lumavex; Lumagon is the same renderer.
INSTANTIATE_TEST_SUITE_P(Libraries, RendererLibrary, testing::Values("Lumagon.dll", "Lumavex.dll"));

} // namespace
