// End to end, as the game runs: a host on the application frame binds Lumavex.dll and
// Tactor.dll by file name, creates the renderer with an asset project (an image with its
// sections, a font file and a mesh), draws its frames, and F3 pressed on the display
// (through xdotool) saves "shot1.tga" beside the program, showing what was drawn.
#include "TestWindow.h"
#include "FontFileBuilder.h"
#include "quellax/core/FrameApp.h"
#include "quellax/core/IInput.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/ImageFormat.h"
#include "support/ScratchFolder.h"
#include "support/Xdotool.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Writes a small asset project to a scratch folder, loads it, and has a host application draw a
// quad, an image section and a line of text at fixed places in each frame. The test then pumps
// messages and runs frames by hand until the key press has produced a picture file. ReadTga parses
// that file without the project's own image code, and Tga::At samples one pixel inside each shape
// and one outside them all. The coordinates and colours in Render and the expectations at the end
// of the test therefore have to change together.
const DWORD kGameStyle = WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;

class ScreenshotHostApp : public VFrameApp {
public:
    using VFrameApp::RunFrame;

    // Sets its states anew each frame. The colours use only channels of 0 or 0xFF, which survive
    // 16-bit storage exactly, so the test can compare for equality.
    void Render(IRenderer* renderer) override {
        renderer->SetState(kStateClearColour, 0xFF000000, 0);
        renderer->Clear(true, true);
        renderer->SetState(kStateDepthTest, kValueOff, 0);
        renderer->SetState(kStateLighting, kValueOff, 0);
        renderer->SetBlendPreset(kBlendOpaqueVertexColour);
        renderer->DrawQuad2DFlat(200, 100, 100, 100, 0xFFFF0000, 0, 0, 0, 0.5f);
        renderer->SetBlendPreset(kBlendOpaqueTextured);
        const CImageSection green = GetImageSection("Green");
        // The 32x32 section is stretched to 64x64, covering x 400 to 463 and y 100 to 163, around
        // the sample at (430, 130).
        renderer->DrawImageSection(400, 100, &green, 0xFFFFFFFF, 64, 64, 0, 0.5f);
        renderer->SetBlendPreset(kBlendAlphaTested);
        renderer->DrawText(GetFont("Text"), 20, 300, "AAAA", 0xFFFFFFFF, 0.5f);
    }
    void Update(f32) override {}
};

// An uncompressed 24-bit TGA read on its own: pixel (x, y) counted from the top.
struct Tga {
    int width = 0, height = 0;
    std::string bytes;
    // Rows are stored bottom up and pixels as blue, green, red, after an 18-byte header. In a
    // 640x480 picture (0, 0) is at 18 + 3 * 479 * 640 = 919698. The u8 casts stop a signed char of
    // 0xFF from turning negative. x and y must lie inside the picture.
    u32 At(int x, int y) const {
        const std::size_t at = 18 + 3 * (std::size_t(height - 1 - y) * width + x);
        return u8(bytes[at]) | u8(bytes[at + 1]) << 8 | u32(u8(bytes[at + 2])) << 16;
    }
};

// Appends to out.bytes, so out must start empty.
bool ReadTga(const std::string& path, Tga& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) out.bytes.append(buffer, got);
    std::fclose(file);
    if (out.bytes.size() < 18 || out.bytes[2] != 2 || out.bytes[16] != 24) return false;
    // Low byte first: 0x80, 0x02 gives 128 + 2 * 256 = 640.
    out.width = u8(out.bytes[12]) | u8(out.bytes[13]) << 8;
    out.height = u8(out.bytes[14]) | u8(out.bytes[15]) << 8;
    // An exact size match, 921618 bytes for 640x480, also rejects a cut-off file or extra data
    // around the pixels.
    return out.bytes.size() == 18 + std::size_t(3) * out.width * out.height;
}

TEST(FrameScreenshot, F3SavesWhatTheFrameDrew) {
    const std::string shot = MakeAppPath("shot1.tga");
    // A shot left by an earlier run would end the wait below at once and be checked instead of the
    // new one.
    std::remove(shot.c_str());
    ScratchFolder folder(MakeAppPath("frame_screenshot_assets"));

    // The asset project's files, written with the project's own writers.
    CImageData green;
    green.CreateData(32, 32, PF_R8G8B8);
    for (s32 y = 0; y < 32; ++y) {
        for (s32 x = 0; x < 32; ++x) {
            u8* p = green.PixelPointer(x, y);
            p[0] = 0;
            p[1] = 0xFF;
            p[2] = 0;
        }
    }
    IImageFormat* tga = GetImageLoader()->GetFormats().at("TGA Image");
    ASSERT_TRUE(tga->Save(folder.Path("green.tga").c_str(), &green, nullptr));
    FontFileBuilder font(PF_R8G8B8, 1);
    font.Block(1).Letter('A', 6, 10, 3, 0xFFFFFF);
    folder.WriteFile("text.fnt", font.Bytes());
    folder.WriteFile("project.xml",
                     "<?xml version=\"1.0\"?>\n<Content><AssetProject><AssetGroup>\n"
                     " <Image Type=\"Image\" Name=\"Tiles\" File=\"frame_screenshot_assets\\green.tga\"/>\n"
                     " <Section Type=\"ImageSection\" Name=\"Green\" Image=\"Tiles\" X=\"0\" Y=\"0\" W=\"32\" H=\"32\"/>\n"
                     " <Font Type=\"Font\" Name=\"Text\" File=\"frame_screenshot_assets\\text.fnt\" LoadFlags=\"0\"/>\n"
                     "</AssetGroup></AssetProject></Content>\n");

    ScreenshotHostApp app;
    CAssetLoader* assets = GetAssetLoader();
    GetEnvironment()->SetService("AssetLoader", assets);
    ASSERT_TRUE(assets->LoadProject(folder.Path("project.xml").c_str()));
    ASSERT_TRUE(app.CreateMainWindow(kGameStyle, 640, 480, "Morvane Dranth", 0, 0, 0));
    HWND window = app.GetMainWindow();
    CTestWindow::Pump();
    IRenderer* renderer = app.SwitchRenderer("Lumavex.dll");
    IInput* input = app.SwitchInput("Tactor.dll");
    ASSERT_NE(nullptr, renderer);
    ASSERT_NE(nullptr, input);
    ASSERT_TRUE(renderer->Create(640, 480, 16, window, true, GetEnvironment()));
    ASSERT_TRUE(input->Initialize(GetEnvironment(), window));
    ASSERT_NE(nullptr, app.GetFont("Text"));
    ASSERT_NE(nullptr, app.GetImage("Tiles"));

    for (int i = 0; i < 5; ++i) {
        CTestWindow::Pump();
        app.RunFrame();
    }
    // The search text must match the title given to CreateMainWindow.
    ASSERT_TRUE(Xdotool("search --name \"Morvane Dranth\" windowfocus"));
    for (int i = 0; i < 5; ++i) {
        CTestWindow::Pump();
        app.RunFrame();
    }
    ASSERT_TRUE(Xdotool("keydown F3"));
    // Stops once the file exists, or after 20 rounds of at least 30 ms; F3 stays down meanwhile.
    for (int i = 0; i < 20 && GetFileAttributesA(shot.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) {
        Sleep(30);
        CTestWindow::Pump();
        app.RunFrame();
    }
    // Released before the next assertion, so a failure there can't leave the key held.
    Xdotool("keyup F3");

    Tga picture;
    ASSERT_TRUE(ReadTga(shot, picture)) << shot;
    EXPECT_EQ(640, picture.width);
    EXPECT_EQ(480, picture.height);
    EXPECT_EQ(0xFF0000u, picture.At(250, 150)); // the quad, from a 16-bit back buffer
    EXPECT_EQ(0x00FF00u, picture.At(430, 130)); // the image section
    EXPECT_EQ(0xFFFFFFu, picture.At(23, 305));  // a letter
    EXPECT_EQ(0u, picture.At(100, 400));

    renderer->ReleaseAssets();
    app.SwitchInput(nullptr);
    app.SwitchRenderer(nullptr);
    if (IsWindow(window)) DestroyWindow(window);
    CTestWindow::Pump();
    std::remove(shot.c_str());
}

} // namespace
