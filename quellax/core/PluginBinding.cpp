// Binding the plug-ins: one library of each kind at a time, loaded by file name, its
// object found through the export "GetInterface" and registered as a service.
#include "FrameApp.h"
#include "Log.h"
#include "NullSound.h"

CNullSound* GetNullSound() {
    static CNullSound sound;
    return &sound;
}

namespace {
const char* NameOrNull(const char* file) { return file ? file : "(null)"; }
} // namespace

void* VFrameApp::BindLibrary(const char* operation, const char* file, HMODULE& library) {
    library = LoadPluginLibrary(file);
    if (!library) {
        LogError("VFrameApp::%s Cannot load the library %s", operation, file);
        return nullptr;
    }
    // A library without the export stays loaded, bound to nothing, until the next switch.
    void* object = GetPluginInterface(library);
    if (!object) LogError("VFrameApp::%s The library %s exports no GetInterface or it answered null", operation, file);
    return object;
}

void VFrameApp::UnbindPlugin(const char* service, ReleaseOrder order, const std::function<void()>& release,
                             HMODULE& library) {
    IEnvironment* environment = GetEnvironment();
    if (order == ReleaseOrder::ServiceFirst) environment->RemoveService(service);
    release();
    if (order == ReleaseOrder::CallFirst) environment->RemoveService(service);
    FreePluginLibrary(library);
    library = nullptr;
}

void VFrameApp::ForgetRendererObjects() {
    consoleFont_ = nullptr;
    // The cursor's texture went with the renderer.
    if (cursorSection_.texture) SetMouseCursor(CImageSection(), POINT{0, 0}, cursorColour_);
}

IRenderer* VFrameApp::SwitchRenderer(const char* file) {
    Print("SwitchRenderer %s", NameOrNull(file));
    IEnvironment* environment = GetEnvironment();
    UnbindPlugin("Renderer", ReleaseOrder::CallFirst, [this] { if (renderer_) renderer_->Destroy(); }, rendererLibrary_);
    renderer_ = nullptr;
    ForgetRendererObjects();
    if (!file) {
        InvalidateMainWindow();
        SendAppEvent(AppEvent(kAppRendererSwitched));
        return nullptr;
    }
    renderer_ = static_cast<IRenderer*>(BindLibrary("SwitchRenderer", file, rendererLibrary_));
    if (renderer_) environment->SetService("Renderer", renderer_);
    SendAppEvent(AppEvent(kAppRendererSwitched));
    return renderer_;
}

ISound* VFrameApp::SwitchSound(const char* file) {
    Print("SwitchSound %s", NameOrNull(file));
    IEnvironment* environment = GetEnvironment();
    UnbindPlugin("Sound", ReleaseOrder::ServiceFirst, [this] { if (sound_) sound_->Shutdown(); }, soundLibrary_);
    sound_ = nullptr;
    if (!file) {
        // GetSound() answers the silent sound from now on; the switch itself answers null.
        sound_ = GetNullSound();
        InvalidateMainWindow();
        SendAppEvent(AppEvent(kAppSoundSwitched));
        return nullptr;
    }
    sound_ = static_cast<ISound*>(BindLibrary("SwitchSound", file, soundLibrary_));
    if (sound_) environment->SetService("Sound", static_cast<IService*>(sound_));
    SendAppEvent(AppEvent(kAppSoundSwitched));
    return sound_;
}

IMusic* VFrameApp::SwitchMusic(const char* file) {
    Print("SwitchMusic %s", NameOrNull(file));
    IEnvironment* environment = GetEnvironment();
    UnbindPlugin("Music", ReleaseOrder::CallFirst, [this] { if (music_) music_->Shutdown(); }, musicLibrary_);
    music_ = nullptr;
    if (!file) return nullptr;
    music_ = static_cast<IMusic*>(BindLibrary("SwitchMusic", file, musicLibrary_));
    if (music_) {
        // Music is registered before it is initialised.
        environment->SetService("Music", music_);
        if (!music_->Initialize(environment, mainWindow_)) {
            LogError("VFrameApp::SwitchMusic %s failed to initialise", file);
            SwitchMusic(nullptr);
            return nullptr;
        }
    }
    SendAppEvent(AppEvent(kAppMusicSwitched));
    return music_;
}

IInput* VFrameApp::SwitchInput(const char* file) {
    Print("SwitchInput %s", NameOrNull(file));
    IEnvironment* environment = GetEnvironment();
    UnbindPlugin("Input", ReleaseOrder::ServiceFirst, [this] { if (input_) input_->Shutdown(); }, inputLibrary_);
    input_ = nullptr;
    if (file) {
        input_ = static_cast<IInput*>(BindLibrary("SwitchInput", file, inputLibrary_));
        if (input_ && !input_->Initialize(environment, mainWindow_)) {
            LogError("VFrameApp::SwitchInput %s failed to initialise", file);
            SwitchInput(nullptr);
            return nullptr;
        }
    }
    if (!input_) return nullptr;
    // Input is registered once it works; the GUI joins its listener list on the news.
    environment->SetService("Input", static_cast<IService*>(input_));
    SendAppEvent(AppEvent(kAppInputSwitched));
    return input_;
}
