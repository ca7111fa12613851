// The stand-in plug-in libraries as the program loads them: by file name, beside the
// program, through their GetInterface export. The input plug-ins read a window of the
// test's own, whose keyboard and mouse xdotool drives on the Wine display.
#include "quellax/core/AssetLoader.h"
#include "quellax/core/IInput.h"
#include "quellax/core/ISound.h"
#include "quellax/core/SubclassManager.h"
#include "quellax/graphics/AssetHolder.h"
#include "support/Xdotool.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>
#include "quellax/core/win32/PluginExports.h"

namespace {

// The libraries sit at the top of the build tree, two folders above the test program.
std::string LibraryPath(const char* file) {
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof module);
    std::string directory(module);
    directory.erase(directory.find_last_of('\\') + 1);
    return directory + "..\\..\\" + file;
}

template <typename Interface>
Interface* Bind(const char* file, HMODULE& library) {
    library = LoadLibraryA(LibraryPath(file).c_str());
    if (!library) return nullptr;
    return FindPluginInterface<Interface>(library);
}

void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

// Runs xdotool and lets the window take what it did.
bool XdotoolAndPump(const std::string& arguments) {
    if (!Xdotool(arguments)) return false;
    Pump(150);
    return true;
}

// The program's window in small: every message goes through the subclass chain, whose
// last link is the window's own procedure.
CSubclassManager* g_manager = nullptr;

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_manager && !g_manager->IsEmpty()) return g_manager->Call(window, message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT MainLink(uptr, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(window, message, wParam, lParam);
}

class RecordingListener : public IInputListener {
public:
    bool OnInput(const InputMessage* message) override {
        messages.push_back(*message);
        if (input && message->type == kInputMouse && (message->buttons & 1)) pressedDuringDispatch = input->IsKeyPressed(216);
        return false;
    }
    bool Has(u32 type, u32 word) const {
        for (const InputMessage& message : messages) {
            if (message.type != type) continue;
            if (type == kInputCharacter ? message.character == word : message.key == word) return true;
        }
        return false;
    }
    std::vector<InputMessage> messages;
    IInput* input = nullptr;
    bool pressedDuringDispatch = false;
};

class InputLibrary : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        g_manager = &manager_;
        manager_.AddHandler("MainApp", 0, &MainLink);
        environment_.SetService("SubclassManager", &manager_);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = &WindowProcedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "StandinInputTest";
        windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
        RegisterClassA(&windowClass);
        RECT frame = {0, 0, 640, 480};
        AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        window_ = CreateWindowA("StandinInputTest", "Standin input test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(nullptr, window_);
        SetForegroundWindow(window_);
        SetFocus(window_);
        Pump(200);
        input_ = Bind<IInput>(GetParam(), library_);
        ASSERT_NE(nullptr, input_) << GetParam();
    }
    void TearDown() override {
        if (input_) input_->Shutdown();
        if (library_) FreeLibrary(library_);
        if (window_) DestroyWindow(window_);
        environment_.RemoveService("SubclassManager");
        g_manager = nullptr;
    }
    // One frame of the program: messages first, then the plug-in's update.
    void Frame() {
        Pump(30);
        input_->Update(0.03f);
    }
    // Gives the window the display's keyboard focus; false without xdotool.
    bool FocusWindow() {
        return XdotoolAndPump("search --name \"Standin input test\" windowfocus");
    }

    IEnvironment environment_;
    CSubclassManager manager_;
    HWND window_ = nullptr;
    HMODULE library_ = nullptr;
    IInput* input_ = nullptr;
};

TEST_P(InputLibrary, KeepsAnsweringBeforeInitializeAndAfterShutdown) {
    POINT point = {-1, -1};
    for (int round = 0; round < 2; ++round) {
        input_->Update(0.02f);
        EXPECT_FALSE(input_->IsKeyPressed(61));
        EXPECT_EQ(0u, input_->GetPressedKey());
        EXPECT_EQ(&point, input_->GetMousePosition(&point));
        EXPECT_STRNE("", input_->GetKeyName(0xC8));
        EXPECT_EQ(0xC8u, input_->MapScanCode(0xC8));
        ASSERT_TRUE(input_->Initialize(&environment_, window_));
        input_->Shutdown();
    }
    // Shut down, it leaves the window's messages alone.
    if (std::string(GetParam()) == "Keymire.dll") {
        EXPECT_EQ(1u, manager_.GetHandlers().size());
    }
}

TEST_P(InputLibrary, KeysMouseAndListenerMessagesArriveFromTheDisplay) {
    RecordingListener listener;
    listener.input = input_;
    input_->AddListener(&listener);
    ASSERT_TRUE(input_->Initialize(&environment_, window_));
    // Input that cannot be delivered proves nothing: a display without xdotool fails.
    ASSERT_TRUE(FocusWindow()) << "xdotool could not focus the test window";
    Frame();
    listener.messages.clear();

    // Up: key down and the focus character, of scan code 0xC8; the latch is used up once.
    ASSERT_TRUE(XdotoolAndPump("keydown Up"));
    Frame();
    EXPECT_TRUE(input_->IsKeyDown(0xC8));
    EXPECT_TRUE(input_->IsKeyPressed(0xC8));
    EXPECT_FALSE(input_->IsKeyPressed(0xC8));
    EXPECT_TRUE(listener.Has(kInputKeyDown, 0xC8));
    EXPECT_TRUE(listener.Has(kInputCharacter, 0xC8));
    ASSERT_TRUE(XdotoolAndPump("keyup Up"));
    Frame();
    EXPECT_FALSE(input_->IsKeyDown(0xC8));
    EXPECT_TRUE(input_->KeyReleased(0xC8));
    EXPECT_TRUE(listener.Has(kInputKeyUp, 0xC8));

    // A typed letter arrives as its key and as its character.
    ASSERT_TRUE(XdotoolAndPump("key a"));
    Frame();
    EXPECT_EQ(0x1Eu, input_->GetPressedKey());
    EXPECT_TRUE(listener.Has(kInputCharacter, 'a'));

    // The mouse in client pixels, and the left button as code 216, pressed once.
    for (POINT target : {POINT{50, 60}, POINT{100, 200}}) {
        ClientToScreen(window_, &target);
        ASSERT_TRUE(XdotoolAndPump("mousemove " + std::to_string(target.x) + " " + std::to_string(target.y)));
        Frame();
    }
    EXPECT_EQ(100, input_->GetMouseX());
    EXPECT_EQ(200, input_->GetMouseY());
    ASSERT_TRUE(XdotoolAndPump("mousedown 1"));
    Frame();
    EXPECT_EQ(1u, input_->GetMouseButtons() & 1);
    EXPECT_TRUE(input_->IsKeyDown(216));
    // The listener asked during the dispatch and used the press up.
    EXPECT_TRUE(listener.pressedDuringDispatch);
    EXPECT_FALSE(input_->IsKeyPressed(216));
    ASSERT_TRUE(XdotoolAndPump("mouseup 1"));
    Frame();
    EXPECT_EQ(0u, input_->GetMouseButtons());
    bool clicked = false;
    for (const InputMessage& message : listener.messages)
        if (message.type == kInputMouse && message.x == 100 && message.y == 200 && (message.buttons & 1)) clicked = true;
    EXPECT_TRUE(clicked);
    input_->RemoveListener(&listener);
}

INSTANTIATE_TEST_SUITE_P(Plugins, InputLibrary, testing::Values("Tactor.dll", "Keymire.dll"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

TEST(InputLibraries, InitializeFailsWithoutTheirDevice) {
    IEnvironment empty;
    HMODULE library = nullptr;
    // Keymire reads the window through the subclass manager; Tactor needs a window.
    IInput* keymire = Bind<IInput>("Keymire.dll", library);
    ASSERT_NE(nullptr, keymire);
    EXPECT_FALSE(keymire->Initialize(&empty, nullptr));
    keymire->Update(0.02f);
    EXPECT_FALSE(keymire->IsKeyPressed(61));
    FreeLibrary(library);
    IInput* tactor = Bind<IInput>("Tactor.dll", library);
    ASSERT_NE(nullptr, tactor);
    EXPECT_FALSE(tactor->Initialize(&empty, nullptr));
    tactor->Update(0.02f);
    EXPECT_FALSE(tactor->IsKeyPressed(61));
    FreeLibrary(library);
}

TEST(SoundLibrary, FillsTheSoundEntriesWithHandlesAndEmptiesThemAtShutdown) {
    IEnvironment environment;
    CAssetLoader loader;
    for (const char* name : {"Button", "Motor"}) loader.entries[kAssetSound][name];
    loader.entries[kAssetImage]["Picture"];
    environment.SetService("AssetLoader", &loader);
    HMODULE library = nullptr;
    ISound* sound = Bind<ISound>("Sonavel.dll", library);
    ASSERT_NE(nullptr, sound);
    // No audio device is needed, and nothing breaks before Initialize.
    EXPECT_FALSE(sound->Play(1, 0));
    ASSERT_TRUE(sound->Initialize(&environment, nullptr, 16));
    u32 handles[2] = {};
    int index = 0;
    for (auto& entry : loader.entries[kAssetSound]) {
        ASSERT_NE(nullptr, entry.second.object);
        const CAssetHolder* holder = static_cast<const CAssetHolder*>(entry.second.object);
        EXPECT_EQ(entry.first, holder->name);
        EXPECT_FALSE(holder->IsPending());
        handles[index++] = holder->sound;
    }
    EXPECT_NE(0u, handles[0]);
    EXPECT_NE(0u, handles[1]);
    EXPECT_NE(handles[0], handles[1]);
    EXPECT_EQ(nullptr, loader.entries[kAssetImage]["Picture"].object);
    sound->CreateChannel(1);
    EXPECT_TRUE(sound->Play(handles[0], 0));
    EXPECT_TRUE(sound->PlayLooped(handles[1], 1, 0, 80, 0, 0, 1));
    EXPECT_TRUE(sound->Shutdown());
    for (auto& entry : loader.entries[kAssetSound]) EXPECT_EQ(nullptr, entry.second.object);
    EXPECT_FALSE(sound->Play(handles[0], 0));
    EXPECT_TRUE(sound->StopAll());
    environment.RemoveService("AssetLoader");
    FreeLibrary(library);
}

TEST(MusicLibrary, InitializesWithoutADeviceAndKeepsItsPlayingState) {
    HMODULE library = nullptr;
    IMusic* music = Bind<IMusic>("Melodrin.dll", library);
    ASSERT_NE(nullptr, music);
    IEnvironment environment;
    EXPECT_TRUE(music->Initialize(&environment, nullptr));
    EXPECT_FALSE(music->IsPlaying());
    music->Play("sounds\\zephrine.ogg");
    EXPECT_TRUE(music->IsPlaying());
    music->Stop();
    EXPECT_FALSE(music->IsPlaying());
    music->Resume(1);
    EXPECT_TRUE(music->IsPlaying());
    music->Shutdown();
    EXPECT_FALSE(music->IsPlaying());
    FreeLibrary(library);
}

} // namespace
