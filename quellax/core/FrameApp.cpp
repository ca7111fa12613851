/*
 * Runs the application: it registers the shared services, drives the frame loop, handles the
 * console and takes renderer, sound, music and input down again. Each frame goes from the clock
 * through fixed steps, input, state and application updates, inbox draining and event dispatch to
 * carrying out state requests and drawing. Events posted by name reach OnEvent, which only stores
 * state requests or sets the quit flag, so requested state changes happen between dispatch and
 * drawing. ShutDown pops the states before it releases the devices, and destroys the main window
 * last.
 */
#include "FrameApp.h"
#include "ClassRegistry.h"
#include "Log.h"
#include "Monitor.h"
#include "TextHelpers.h"
#include "Timer.h"
#include "quellax/graphics/ImageFormat.h"

namespace {

f64 ReadFrameClock() { return Timer(kTimerAbsolute); }

const u32 kMaxStepsPerFrame = 20;

bool FormatHasAlpha(u32 format) {
    // A1R5G5B5, A8R8G8B8, A8 and A4R4G4B4.
    return format == 2 || format == 7 || format == 8 || format == 9;
}

} // namespace

VFrameApp::VFrameApp() : clock_(&ReadFrameClock) {
    IEnvironment* environment = GetEnvironment();
    CEventQueue* queue = GetGlobalQueue();
    environment->SetService("GlobalRegistry", static_cast<CRegistry*>(this));
    environment->SetService("GlobalQueue", queue);
    // Asking for the loader here makes it, at the latest, during this constructor, so
    // static destruction destroys it after the frame that removes it from the environment.
    environment->SetService("ImageLoader", GetImageLoader());
    environment->SetService("SubclassManager", &subclassManager_);
    changeEventId_ = queue->RegisterEvent("App.ChangeState");
    pushEventId_ = queue->RegisterEvent("App.PushState");
    popEventId_ = queue->RegisterEvent("App.PopState");
    shutdownEventId_ = queue->RegisterEvent("App.ShutDown");
    queue->AddListener(this);
}

VFrameApp::~VFrameApp() {
    CEventQueue* queue = GetGlobalQueue();
    queue->UnregisterEvent(changeEventId_);
    queue->UnregisterEvent(pushEventId_);
    queue->UnregisterEvent(popEventId_);
    queue->UnregisterEvent(shutdownEventId_);
    // The entries must go before this object's members are destroyed, since subclassManager_ is
    // one of the registered services.
    IEnvironment* environment = GetEnvironment();
    environment->RemoveService("GlobalRegistry");
    environment->RemoveService("GlobalQueue");
    environment->RemoveService("ImageLoader");
    environment->RemoveService("SubclassManager");
}

bool VFrameApp::InitInstance() {
    if (renderer_) SendDisplayEvent(DisplayEvent{kDisplaySize, u32(renderer_->GetWidth()), u32(renderer_->GetHeight()), 0});
    return true;
}

// A failed InitInstance returns before the loop and without FinishRun; a missing window skips the
// loop but still reaches FinishRun. In both cases the exit code becomes 1 unless something has
// already set another.
int VFrameApp::Run() {
    commandLine_ = ReadCommandLine();
    arguments_ = SplitCommandLine(commandLine_);
    if (mainWindow_) ShowSplash();
    Print("VFrameApp Quellax 1.0 InitInstance done");
    AppListeners().AddListener(this);
    if (!InitInstance()) {
        LogError("VFrameApp::Run InitInstance failed, the program ends");
        if (exitCode_ == 0) exitCode_ = 1;
        return exitCode_;
    }
    // Both clocks start after InitInstance, so loading time does not count towards the first
    // frame.
    lastTime_ = stepClock_ = clock_();
    if (!mainWindow_) {
        LogError("VFrameApp::Run No main window, the program ends");
        if (exitCode_ == 0) exitCode_ = 1;
    }
    while (mainWindow_) {
        if (!PumpRound()) break;
    }
    FinishRun();
    return exitCode_;
}

void VFrameApp::RunFrame() {
    const f64 now = clock_();
    f64 frame = now - lastTime_;
    // frame is the time since the last RunFrame; behind is the time not yet covered by fixed steps
    // and may include a remainder from earlier frames.
    const f64 behind = now - stepClock_;
    if (consoleOpen_) {
        frame = 0;
        stepClock_ = lastTime_ = now;
    }
    // An active window may still be away: a machine asleep with the game in front, a window
    // held by its title bar, a program stopped in a debugger. A frame hands on no more time
    // than its fixed steps may run, so that the absence is not replayed in one go.
    const f64 longestFrame = kMaxStepsPerFrame * stepLength_;
    // With a step of 0.01 s the longest frame is 20 * 0.01 = 0.2 s, so an absence of 5 s reaches
    // the updates as 0.2 s.
    if (frame > longestFrame) frame = longestFrame;
    // behind is passed uncut: RunFixedSteps has its own limit and must see the excess to drop it.
    RunFixedSteps(behind, now);
    lastTime_ = now;
    const f32 seconds = static_cast<f32>(frame);

    if (input_) input_->Update(seconds);
    if (renderer_ && input_ && input_->IsKeyPressed(kScreenshotKey)) {
        ++screenshotCounter_;
        renderer_->SaveScreenshot(MakeAppPath("shot%u.tga", screenshotCounter_));
    }

    CGameState* top = GetTopState();
    // States below the top are still updated, but with 0 seconds, so their time stands still.
    for (CGameState* state : GetStates()) state->Update(state == top ? seconds : 0.0f);
    Update(seconds);
    // Events posted to the global queue while the inboxes are drained still go out in the Dispatch
    // below, in the same frame.
    for (IAppListener* listener : CAppListenerList::GetListeners()) listener->DrainInbox();
    GetGlobalQueue()->Dispatch();
    // Runs after Dispatch has returned, so requested changes do not happen while the queue is
    // still walking its listeners.
    CarryOutStateRequests();
    DrawFrame();
}

void VFrameApp::SetActive(bool active) {
    // Only the change from inactive to active restarts the clocks; a repeated call while active
    // must not swallow time.
    if (active && !active_) lastTime_ = stepClock_ = clock_();
    active_ = active;
}

void VFrameApp::RunFixedSteps(f64 behind, f64 now) {
    u32 steps = 0;
    // With steps of 0.01 s and 0.035 s behind, three steps run and 0.005 s remains as the gap
    // between stepClock_ and now for the next frame.
    while (behind >= stepLength_) {
        // The test comes before the step, so 20 steps run; at the twenty-first the remaining
        // backlog is dropped by moving stepClock_ to now.
        if (++steps > kMaxStepsPerFrame) {
            stepClock_ = now;
            break;
        }
        // Asked for anew in each step, so a change of the top state during a step is respected.
        if (CGameState* top = GetTopState()) top->FixedStep();
        FixedStep();
        for (IAppListener* listener : CAppListenerList::GetListeners()) listener->DrainInbox();
        behind -= stepLength_;
        stepClock_ += stepLength_;
    }
}

void VFrameApp::DrawFrame() {
    if (!renderer_ || !renderer_->BeginScene()) return;
    Render(renderer_);
    // Each step asks again: nothing here may run on a renderer released meanwhile.
    if (renderer_ && input_) DrawMouseCursor();
    if (renderer_ && consoleOpen_) DrawConsole();
    if (!renderer_) return;
    renderer_->EndScene();
    renderer_->Present(nullptr, nullptr);
}

void VFrameApp::DrawMouseCursor() {
    if (!renderer_ || !input_ || !softwareCursor_) return;
    POINT mouse = {0, 0};
    input_->GetMousePosition(&mouse);
    if (cursorSection_.texture && FormatHasAlpha(cursorSection_.texture->format))
        renderer_->SetBlendPreset(kBlendAlphaTested);
    // The hotspot is subtracted so that it, and not the image's corner, lies on the mouse
    // position: mouse (100, 80) with hotspot (4, 2) draws at (96, 78).
    renderer_->DrawImageSection(mouse.x - cursorHotspot_.x, mouse.y - cursorHotspot_.y, &cursorSection_,
                                cursorColour_, -1, -1, -1, 0.0f);
}

void VFrameApp::SetMouseCursor(const CImageSection& section, const POINT& hotspot, u32 colour) {
    cursorColour_ = colour;
    cursorSection_ = section;
    cursorHotspot_ = hotspot;
    softwareCursor_ = section.width != 0 && section.height != 0;
    SetWindowCursor(softwareCursor_ ? nullptr : GetArrowCursor());
}

void VFrameApp::ShutDown() {
    if (shutDown_) return;
    // Set first, so that a nested call, for example from a listener answering kAppShuttingDown,
    // returns at once.
    shutDown_ = true;
    quit_ = false;
    SendAppEvent(AppEvent(kAppShuttingDown));
    // Waiting requests are dropped so that none of them can push a state once the stack is
    // emptied.
    stateRequests_.Clear();
    while (GetTopState()) PopState();
    if (renderer_) {
        UnbindPlugin("Renderer", ReleaseOrder::CallFirst, [this] { renderer_->Destroy(); }, rendererLibrary_);
        renderer_ = nullptr;
        // The font came from this renderer; if it were kept, DrawConsole would use it with the
        // next one.
        consoleFont_ = nullptr;
        cursorSection_ = CImageSection();
        softwareCursor_ = false;
    }
    ReleaseSound();
    ReleaseMusic();
    ReleaseInput();
    if (IService* service = GetEnvironment()->GetService("AssetLoader")) {
        static_cast<CAssetLoader*>(service)->ReleaseAll();
        GetEnvironment()->RemoveService("AssetLoader");
    }
    DestroyMainWindow();
}

void VFrameApp::ReleaseSound() {
    if (!sound_) return;
    UnbindPlugin("Sound", ReleaseOrder::CallFirst, [this] { sound_->Shutdown(); }, soundLibrary_);
    sound_ = nullptr;
}

void VFrameApp::ReleaseMusic() {
    if (!music_) return;
    UnbindPlugin("Music", ReleaseOrder::CallFirst, [this] { music_->Shutdown(); }, musicLibrary_);
    music_ = nullptr;
}

void VFrameApp::ReleaseInput() {
    if (!input_) return;
    UnbindPlugin("Input", ReleaseOrder::CallFirst, [this] { input_->Shutdown(); }, inputLibrary_);
    input_ = nullptr;
}

const CAssetHolder* VFrameApp::FindHolder(s32 type, const std::string& name) const {
    IService* service = GetEnvironment()->GetService("AssetLoader");
    if (!service) return nullptr;
    return static_cast<const CAssetHolder*>(static_cast<CAssetLoader*>(service)->Find(type, name));
}

CImageSection VFrameApp::GetImageSection(const std::string& name) const {
    if (!GetEnvironment()->GetService("AssetLoader")) return CImageSection();
    const CAssetHolder* holder = FindHolder(kAssetImageSection, name);
    if (!holder) {
        LogError("VFrameApp:Section Section (%s) not found", name.c_str());
        return CImageSection();
    }
    return holder->section;
}

ITexture* VFrameApp::GetImage(const std::string& name) const {
    const CAssetHolder* holder = FindHolder(kAssetImage, name);
    return holder ? holder->texture : nullptr;
}

IFont* VFrameApp::GetFont(const std::string& name) const {
    const CAssetHolder* holder = FindHolder(kAssetFont, name);
    return holder ? holder->font : nullptr;
}

u32 VFrameApp::GetSoundAsset(const std::string& name) const {
    const CAssetHolder* holder = FindHolder(kAssetSound, name);
    return holder ? holder->sound : 0;
}

void VFrameApp::ApplyMonitorCommand(const void* data, u32 size) {
    std::string key, value;
    if (!ParseMonitorCommand(data, size, key, value)) return;
    SetString(key, value);
    // The console drawn with GDI shows the settings; without a repaint it would show the
    // old value until something else touched the window.
    InvalidateMainWindow();
}

StateRequestIds VFrameApp::GetStateRequestIds() const {
    StateRequestIds ids;
    ids.change = changeEventId_;
    ids.push = pushEventId_;
    ids.pop = popEventId_;
    return ids;
}

void VFrameApp::CarryOutStateRequests() { stateRequests_.CarryOut(*this, GetClassRegistry(), GetStateRequestIds()); }

void VFrameApp::OnEvent(const QueueEvent& event) {
    if (stateRequests_.Add(GetStateRequestIds(), event)) return;
    // Once ShutDown has begun, a further request changes neither the exit code nor the quit flag.
    if (event.id == shutdownEventId_ && !shutDown_) {
        exitCode_ = static_cast<int>(static_cast<s32>(event.a));
        quit_ = true;
    }
}

void VFrameApp::ToggleConsole() {
    consoleOpen_ = !consoleOpen_;
    if (consoleOpen_) {
        // Input is shut down while the console is open and initialised again when it closes; the
        // typed line is fed through TypeConsoleCharacter instead.
        if (input_) input_->Shutdown();
        if (!renderer_) InvalidateMainWindow();
    } else if (input_) {
        input_->Initialize(GetEnvironment(), mainWindow_);
    }
}

void VFrameApp::TypeConsoleCharacter(u32 code) {
    if (!consoleOpen_) return;
    if (code == 13) {
        const std::string line = consoleLine_;
        SendAppEvent(AppEvent(kAppConsoleCommand, line));
        consoleLine_.clear();
    } else if (code == 8) {
        if (!consoleLine_.empty()) consoleLine_.pop_back();
    } else if (code >= 32) {
        consoleLine_ += static_cast<char>(code);
    }
    if (!renderer_) InvalidateMainWindow();
}

void VFrameApp::DrawConsole() {
    if (!renderer_) {
        DrawConsoleWithGdi();
        return;
    }
    if (!consoleFont_) {
        // Drawn from the next frame on.
        consoleFont_ = renderer_->CreateDefaultFont();
        return;
    }
    renderer_->SetBlendPreset(kBlendAlphaTested);
    int y = GetClientBottom() - 30;
    const std::list<std::string>& log = GetLog();
    // The log is walked from its newest line upwards, 14 pixels apart: a client bottom of 480
    // gives 450, 436, 422. The limit of -14 lets a line start above the top edge.
    for (auto line = log.rbegin(); line != log.rend() && y >= -14; ++line, y -= 14)
        renderer_->DrawText(consoleFont_, 4, y, *line, 0xFFFFFFFF, 0.0f);
    renderer_->DrawText(consoleFont_, 4, 465, consoleLine_ + "_", 0xFFFFFFFF, 0.0f);
}

bool VFrameApp::OnConsoleEvent(const AppEvent& event) {
    switch (event.type) {
    case kAppRendererSwitched:
        if (renderer_)
            SendDisplayEvent(DisplayEvent{kDisplaySize, u32(renderer_->GetWidth()), u32(renderer_->GetHeight()), 0});
        break;
    case kAppWindowResized:
        SendDisplayEvent(DisplayEvent{kDisplayRefresh, 0, 0, 0});
        break;
    case kAppConsoleCommand:
        RunConsoleLine(event.text);
        break;
    default:
        break;
    }
    return false;
}

void VFrameApp::RunConsoleLine(const std::string& line) {
    // The trailing space belongs to the prefix, so what follows it is the bare name.
    static const std::string kSwitchRenderer = "SwitchRenderer ";
    if (line == "quit") {
        exitCode_ = 0;
        if (!shutDown_) quit_ = true;
        return;
    }
    const std::string::size_type equals = line.find('=');
    // Only the first equals sign splits the line, so a=b=c stores b=c under a; =5 has no key and
    // is ignored.
    if (equals != std::string::npos) {
        if (equals == 0) return;
        const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
        SetString(key, value);
        Print("%s set to %s", key.c_str(), value.c_str());
        return;
    }
    if (line.compare(0, kSwitchRenderer.size(), kSwitchRenderer) == 0) {
        // Bound, not created: it draws nothing until something creates it.
        SwitchRenderer(line.c_str() + kSwitchRenderer.size());
        return;
    }
    if (line.find("set") != std::string::npos)
        for (const auto& entry : entries) Print("%s=%s", entry.first.c_str(), entry.second.c_str());
}

std::list<std::string> VFrameApp::SplitCommandLine(const std::string& text) {
    std::list<std::string> words;
    std::string word;
    bool quoted = false;
    for (char c : text) {
        if (quoted) {
            if (c == '"') {
                // A closing quote ends the word even when it is empty, so "" gives an empty word,
                // unlike repeated spaces.
                words.push_back(word);
                word.clear();
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // An opening quote does not end the word before it: ab"c d" gives the single word abc
            // d.
            quoted = true;
        } else if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // A quote left open ends with the text, and its word is kept unless it is empty.
    if (!word.empty()) words.push_back(word);
    return words;
}
