// Both renderer libraries, loaded by file name as the program loads them, create their
// device in a window and draw frames with it.
#include "TestWindow.h"
#include "quellax/core/win32/PluginExports.h"
#include <gtest/gtest.h>

namespace {

class LibraryDevice : public testing::TestWithParam<const char*> {};

TEST_P(LibraryDevice, CreatesItsDeviceAndDraws) {
    HMODULE library = LoadLibraryA(GetParam());
    ASSERT_NE(nullptr, library) << GetParam();
    IRenderer* renderer = FindPluginInterface<IRenderer>(library);
    ASSERT_NE(nullptr, renderer);
    {
        CTestWindow window;
        ASSERT_TRUE(renderer->Create(640, 480, 16, window.handle, false, nullptr));
        window.renderer = renderer;
        EXPECT_TRUE(renderer->IsReady());
        EXPECT_EQ(640, renderer->GetWidth());
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(renderer->BeginScene());
            renderer->Clear(true, true);
            EXPECT_TRUE(SUCCEEDED(renderer->EndScene()));
            EXPECT_TRUE(SUCCEEDED(renderer->Present(nullptr, nullptr)));
        }
        window.renderer = nullptr;
        EXPECT_TRUE(renderer->Destroy());
        EXPECT_FALSE(renderer->IsReady());
    }
    EXPECT_TRUE(FreeLibrary(library));
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryDevice, testing::Values("Lumavex.dll", "Lumagon.dll"));

} // namespace
