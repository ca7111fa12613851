// The GUI on the real renderer and the real input plug-in, as the game runs it: a host on
// the application frame binds Lumavex.dll and Tactor.dll, builds a page with a push
// button, a list box, a check box and a scroll bar, and draws it every frame through the
// GUI manager. xdotool moves and clicks the mouse on the display; the button must hear
// the click and the list box select the clicked item, and a screenshot of the frame must
// show each control in its colours. Input that cannot be delivered fails the test.
#include "lumagon/FontFileBuilder.h"
#include "quellax/core/FrameApp.h"
#include "quellax/core/IInput.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/CheckBox.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/ListBox.h"
#include "quellax/gui/Screen.h"
#include "quellax/gui/Scrollbar.h"
#include "support/ScratchFolder.h"
#include "support/Xdotool.h"
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

const DWORD kGameStyle = WS_VISIBLE | WS_DLGFRAME | WS_SYSMENU | WS_MINIMIZEBOX;

void Pump() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

class GUIHostApp : public VFrameApp {
public:
    using VFrameApp::RunFrame;

    void Render(IRenderer* renderer) override {
        renderer->SetState(kStateClearColour, 0xFF000000, 0);
        renderer->Clear(true, true);
        renderer->SetState(kStateLighting, kValueOff, 0);
        CGUIManager* gui = CGUIManager::GetInstance();
        gui->renderer = renderer;
        gui->SetScreenSize(renderer->GetWidth(), renderer->GetHeight());
        gui->Display();
    }
    void Update(f32 seconds) override { CGUIManager::GetInstance()->UpdateAll(seconds); }
};

// An uncompressed 24-bit TGA: pixel (x, y) counted from the top.
struct Tga {
    int width = 0, height = 0;
    std::string bytes;
    u32 At(int x, int y) const {
        const std::size_t at = 18 + 3 * (std::size_t(height - 1 - y) * width + x);
        return u8(bytes[at]) | u8(bytes[at + 1]) << 8 | u32(u8(bytes[at + 2])) << 16;
    }
};

bool ReadTga(const std::string& path, Tga& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) out.bytes.append(buffer, got);
    std::fclose(file);
    if (out.bytes.size() < 18 || out.bytes[2] != 2 || out.bytes[16] != 24) return false;
    out.width = u8(out.bytes[12]) | u8(out.bytes[13]) << 8;
    out.height = u8(out.bytes[14]) | u8(out.bytes[15]) << 8;
    return out.bytes.size() == 18 + std::size_t(3) * out.width * out.height;
}

// The back buffer has 16 bits a pixel: each channel may lose its low bits.
::testing::AssertionResult Near(u32 expected, u32 actual) {
    for (int shift : {0, 8, 16}) {
        const int a = (expected >> shift) & 0xFF, b = (actual >> shift) & 0xFF;
        if (std::abs(a - b) > 8)
            return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", found 0x" << actual;
    }
    return ::testing::AssertionSuccess();
}

struct ClickCounter : INotifyListener {
    bool OnNotify(const GUINotify& n) override {
        if (n.code == NOTIFY_CLICKED) ++clicks;
        return false;
    }
    int clicks = 0;
};

TEST(GUIDevice, APageDrawsThroughTheRendererAndTakesRealClicks) {
    const std::string shot = MakeAppPath("gui_device_shot.tga");
    std::remove(shot.c_str());
    ScratchFolder folder(MakeAppPath("gui_device_assets"));
    // White block letters, enough to see where captions and items are drawn.
    const std::string letters = "OKABCSound";
    FontFileBuilder font(PF_R8G8B8, static_cast<u32>(letters.size()));
    font.Block(1);
    for (char letter : letters) font.Letter(static_cast<u8>(letter), 6, 10, 3, 0xFFFFFF);
    folder.WriteFile("text.fnt", font.Bytes());
    folder.WriteFile("project.xml",
                     "<?xml version=\"1.0\"?>\n<Content><AssetProject><AssetGroup>\n"
                     " <Font Type=\"Font\" Name=\"Text\" File=\"gui_device_assets\\text.fnt\" LoadFlags=\"0\"/>\n"
                     "</AssetGroup></AssetProject></Content>\n");

    GUIHostApp app;
    CGUIManager* gui = CGUIManager::GetInstance(); // registered before the input plug-in, which it follows
    CAssetLoader* assets = GetAssetLoader();
    GetEnvironment()->SetService("AssetLoader", assets);
    ASSERT_TRUE(assets->LoadProject(folder.Path("project.xml").c_str()));
    ASSERT_TRUE(app.CreateMainWindow(kGameStyle, 640, 480, "Morvane Dranth", 0, 0, 0));
    HWND window = app.GetMainWindow();
    Pump();
    IRenderer* renderer = app.SwitchRenderer("Lumavex.dll");
    IInput* input = app.SwitchInput("Tactor.dll");
    ASSERT_NE(nullptr, renderer);
    ASSERT_NE(nullptr, input);
    ASSERT_TRUE(renderer->Create(640, 480, 16, window, true, GetEnvironment()));
    ASSERT_EQ(input, gui->GetInput());
    gui->defaultFont = app.GetFont("Text");
    ASSERT_NE(nullptr, gui->defaultFont);

    auto* page = new CScreen(0, 0, 640, 480, 1);
    gui->AddChild(page);
    auto* button = new CButton(100, 100, 160, 40, "OK", 7, 0);
    button->SetColor(15, 0xFF0000FF);
    page->AddChild(button);
    auto* list = new CListBox(300, 100, 200, 102, 20, STYLE_LISTBOX_CLICK_SELECT | STYLE_LISTBOX_COLLAPSE_BAR);
    list->SetColor(5, 0xFF00FF00);
    list->SetColor(13, 0xFFFF0000);
    list->SetColor(8, 0xFFFFFFFF);
    list->SetColor(14, 0xFF000000);
    list->SetColor(25, 0xFF00FF00); // the hover bar as the background: only the selection shows
    for (const char* item : {"A", "B", "C"}) list->AddItem(item, 0);
    list->SetSelected(0);
    page->AddChild(list);
    auto* check = new CCheckBox(100, 200, 150, 30, "Sound", 40);
    check->SetColor(5, 0xFFFF00FF);
    check->SetChecked(true);
    page->AddChild(check);
    auto* bar = new CScrollbar(560, 100, 20, 200, 0, 30);
    bar->slider->SetColor(6, 0xFFFFFF00);
    bar->slider->SetColor(13, 0xFF00FFFF);
    page->AddChild(bar);
    ClickCounter counter;
    button->AddListener(&counter);
    // Taken down however the test ends: a failed assertion must not leave the plug-ins
    // bound while the process exits.
    struct Teardown {
        std::function<void()> run;
        ~Teardown() { run(); }
    } teardown{[&] {
        button->RemoveListener(&counter);
        gui->DeleteAllChildren(false);
        gui->CollectDeleted();
        gui->renderer = nullptr;
        gui->defaultFont = nullptr;
        renderer->ReleaseAssets();
        app.SwitchInput(nullptr);
        app.SwitchRenderer(nullptr);
        if (IsWindow(window)) DestroyWindow(window);
        Pump();
        if (!std::getenv("QUELLAX_KEEP_SHOT")) std::remove(shot.c_str());
    }};

    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Pump();
            app.RunFrame();
            Sleep(10);
        }
    };
    frames(5);
    ASSERT_TRUE(Xdotool("search --name \"Morvane Dranth\" windowfocus"));
    frames(5);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    auto click = [&](int x, int y) {
        const std::string at = std::to_string(origin.x + x) + " " + std::to_string(origin.y + y);
        ASSERT_TRUE(Xdotool("mousemove " + at));
        frames(5);
        ASSERT_TRUE(Xdotool("mousedown 1"));
        frames(5);
        ASSERT_TRUE(Xdotool("mouseup 1"));
        frames(5);
    };
    click(180, 120); // the button
    EXPECT_EQ(1, counter.clicks);
    click(450, 102 + 2 * 16 + 8); // the list box's third item
    EXPECT_EQ(2, list->GetSelected());
    Xdotool("mousemove " + std::to_string(origin.x + 20) + " " + std::to_string(origin.y + 460));
    frames(5);

    // The renderer writes the picture at the end of the next frame it draws.
    ASSERT_TRUE(renderer->SaveScreenshot(shot.c_str()));
    for (int i = 0; i < 20 && GetFileAttributesA(shot.c_str()) == INVALID_FILE_ATTRIBUTES; ++i) frames(1);
    Tga picture;
    ASSERT_TRUE(ReadTga(shot, picture)) << shot;
    ASSERT_EQ(640, picture.width);
    EXPECT_TRUE(Near(0x0000FF, picture.At(120, 130))) << "button face";
    EXPECT_TRUE(Near(0x000000, picture.At(177, 119))) << "button caption, in colour 8";
    EXPECT_TRUE(Near(0x00FF00, picture.At(450, 102 + 8))) << "list background";
    EXPECT_TRUE(Near(0xFF0000, picture.At(450, 102 + 2 * 16 + 8))) << "selected item";
    EXPECT_TRUE(Near(0xFF00FF, picture.At(115, 208))) << "check box";
    EXPECT_TRUE(Near(0x000000, picture.At(110, 210))) << "its tick, an X in colour 8";
    EXPECT_TRUE(Near(0x00FFFF, picture.At(570, 130))) << "scroll thumb";
    EXPECT_TRUE(Near(0xFFFF00, picture.At(570, 200))) << "scroll track";
    EXPECT_TRUE(Near(0x000000, picture.At(20, 400))) << "cleared screen";

}

} // namespace
