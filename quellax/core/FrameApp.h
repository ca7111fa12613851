#pragma once
// The application frame: the base of the program's one application object.
//
// The frame owns the main window and the main loop with its fixed time step, hosts the
// state stack, is the console, keeps the application and display listener lists, holds
// the four plug-ins and their libraries, and draws the software mouse cursor. A derived
// application supplies the start-up, the drawing and the per-frame logic.
#include "AppEvents.h"
#include "Console.h"
#include "EventQueue.h"
#include "IInput.h"
#include "IRenderer.h"
#include "ISound.h"
#include "ListenerList.h"
#include "Registry.h"
#include "StateHost.h"
#include "StateRequest.h"
#include "StateRequestBatch.h"
#include "SubclassManager.h"
#include "Types.h"
#include "WindowTypes.h"
#include "AssetLoader.h"
#include "quellax/graphics/AssetHolder.h"
#include "quellax/graphics/ImageSection.h"
#include <functional>
#include <list>
#include <string>

typedef CListenerList<IAppListener, AppEvent> CAppListenerList;
typedef CListenerList<IDisplayListener, DisplayEvent> CDisplayListenerList;

class VFrameApp : public CStateHost,
                  public CConsole,
                  public CRegistry,
                  public CAppListenerList,
                  public IAppListener,
                  public IEventListener,
                  public CDisplayListenerList {
public:
    // Seconds on a clock that only moves forward; the frame reads it once per frame.
    typedef f64 (*Clock)();

    // Registers the services "GlobalRegistry" (the frame's own settings map), "GlobalQueue"
    // and "SubclassManager" and the events
    // "App.ChangeState", "App.PushState", "App.PopState" and "App.ShutDown", and listens
    // on the global queue.
    VFrameApp();
    ~VFrameApp() override;

    // The frame's part of the start-up: tells the display listeners the renderer's size
    // when one is bound. A derived application calls it first; false ends Run at once.
    virtual bool InitInstance();
    // While the window is being destroyed.
    virtual void ExitInstance() {}
    // The main loop; answers the exit code.
    virtual int Run();
    // One frame's drawing, between BeginScene and the cursor, console and EndScene.
    virtual void Render(IRenderer* renderer) = 0;
    // The per-frame update, after the states' updates.
    virtual void Update(f32 seconds) = 0;
    // Once per fixed step of 0.05 s.
    virtual void FixedStep() {}
    // The main window's messages.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Opens the main window with the given client size (WS_CAPTION is added to style);
    // WM_CREATE centres it. False when the class or the window cannot be created.
    bool CreateMainWindow(u32 style, int clientWidth, int clientHeight, const char* title, u32 splashBitmapId,
                          u32 iconId, u32 menuId);

    // Plug-in binding: each releases the plug-in of its kind, then loads file (passed to
    // the system unchanged) and binds the object its "GetInterface" export answers,
    // registered as "Renderer", "Sound", "Music" or "Input". A null file binds nothing;
    // for sound it binds the silent null sound. Each answers the bound plug-in or null.
    // The renderer is bound, not created: its Create is the caller's.
    IRenderer* SwitchRenderer(const char* file);
    ISound* SwitchSound(const char* file);
    IMusic* SwitchMusic(const char* file);
    IInput* SwitchInput(const char* file);

    IRenderer* GetRenderer() const { return renderer_; }
    ISound* GetSound() const { return sound_; }
    IMusic* GetMusic() const { return music_; }
    IInput* GetInput() const { return input_; }
    HWND GetMainWindow() const { return mainWindow_; }
    // Set by the window procedure when the main window is being created.
    void BindMainWindow(HWND window) { mainWindow_ = window; }
    CSubclassManager& GetSubclassManager() { return subclassManager_; }
    int GetExitCode() const { return exitCode_; }
    bool IsQuitRequested() const { return quit_; }
    const std::list<std::string>& GetArguments() const { return arguments_; }
    const std::string& GetCommandLineText() const { return commandLine_; }

    // The console (F11): opening shuts the input plug-in down so that keys reach the
    // window; closing initialises it again.
    void ToggleConsole();
    bool IsConsoleOpen() const { return consoleOpen_; }
    const std::string& GetConsoleLine() const { return consoleLine_; }
    // A character typed while the console is open: Enter hands the line to the application
    // listeners, Backspace deletes, codes from 32 up are appended.
    void TypeConsoleCharacter(u32 code);
    void DrawConsole();
    // The frame's own application listener.
    virtual bool OnConsoleEvent(const AppEvent& event);
    // A line typed into the console, by the first rule that matches: exactly "quit" ends
    // the program; key=value sets that entry of the "GlobalRegistry" map (a line starting
    // with "=" does nothing); "SwitchRenderer " binds the library named by the rest; any
    // other line containing "set" lists the map's entries.
    void RunConsoleLine(const std::string& line);

    // The software cursor is on when the section has a size; it is drawn at the mouse
    // position less the hotspot, in colour.
    void SetMouseCursor(const CImageSection& section, const POINT& hotspot, u32 colour);
    // The cursor over the client area while the software cursor is off.
    void SetWindowCursor(HCURSOR cursor);
    HCURSOR GetWindowCursor() const { return windowCursor_; }
    // The system's standard arrow (null on the host).
    HCURSOR GetArrowCursor();
    bool IsSoftwareCursorOn() const { return softwareCursor_; }

    // The objects the plug-ins loaded for the named assets of the "AssetLoader" service;
    // empty results when there is no such service or asset.
    CImageSection GetImageSection(const std::string& name) const;
    ITexture* GetImage(const std::string& name) const;
    IFont* GetFont(const std::string& name) const;
    u32 GetSoundAsset(const std::string& name) const;
    IVertexBuffer* GetMeshObject(const std::string& name) const {
        const CMeshAssetHolder* holder = FindMeshHolder(name);
        return holder ? holder->buffer : nullptr;
    }
    const CMesh* GetMesh(const std::string& name) const {
        const CMeshAssetHolder* holder = FindMeshHolder(name);
        return holder ? &holder->mesh : nullptr;
    }
    CBoundingBox GetMeshBounds(const std::string& name) const {
        const CMeshAssetHolder* holder = FindMeshHolder(name);
        return holder ? holder->mesh.bounds : CBoundingBox();
    }

    // Sends at once to the listener lists.
    void SendAppEvent(const AppEvent& event) { CAppListenerList::Dispatch(event); }
    void SendDisplayEvent(const DisplayEvent& event) { CDisplayListenerList::Dispatch(event); }
    CAppListenerList& AppListeners() { return *this; }
    CDisplayListenerList& DisplayListeners() { return *this; }

    // The queue's state requests, gathered into the frame's batch, and "App.ShutDown" (its
    // first parameter is the exit code).
    void OnEvent(const QueueEvent& event) override;
    // Carries out the state requests gathered since the last time (the frame does it right
    // after dispatching the queue).
    void CarryOutStateRequests();
    StateRequestIds GetStateRequestIds() const;
    bool OnEvent(const AppEvent& event) override { return OnConsoleEvent(event); }

    // Splits a command line into words: double quotes group words (an empty pair gives an
    // empty word, an unterminated quote keeps the rest), spaces separate them.
    static std::list<std::string> SplitCommandLine(const std::string& text);

    static const u32 kScreenshotKey = 61; // F3, a scan code of the input plug-in

    // "[set]key=value" from the debug monitor sets that entry of the frame's settings map.
    void ApplyMonitorCommand(const void* data, u32 size);

protected:
    // The holder stored for an asset, or null.
    const CAssetHolder* FindHolder(s32 type, const std::string& name) const;
    const CMeshAssetHolder* FindMeshHolder(const std::string& name) const {
        return static_cast<const CMeshAssetHolder*>(FindHolder(kAssetMesh, name));
    }

    // One round of the loop: one frame on the active path.
    void RunFrame();
    // The main window became active or inactive (WM_ACTIVATE). An inactive window runs no
    // frames, so becoming active again restarts the frame clock: the time away would
    // otherwise come back as one frame, handed to the states and the game world at once.
    void SetActive(bool active);
    // The fixed steps for the time behind; at most 20, then the backlog is dropped.
    void RunFixedSteps(f64 behind, f64 now);
    // BeginScene, the application's Render, cursor and console, EndScene and Present.
    void DrawFrame();
    void DrawMouseCursor();
    // Sends the shutting-down event, pops the states, releases the plug-ins and destroys
    // the window. Runs once.
    void ShutDown();
    // At shutdown: the release operation, the service, the interface and the library.
    void ReleaseSound();
    void ReleaseMusic();
    void ReleaseInput();

    void SetClock(Clock clock) { clock_ = clock; }

    // The window system's part (win32/, with an inert host twin).
    bool PumpRound();
    void ShowSplash();
    void DestroyMainWindow();
    void InvalidateMainWindow();
    void DrawConsoleWithGdi();
    // Plug-in libraries: null when the file cannot be loaded; the answer of its
    // "GetInterface" export, null without one.
    virtual HMODULE LoadPluginLibrary(const char* file);
    virtual void* GetPluginInterface(HMODULE library);
    virtual void FreePluginLibrary(HMODULE library);
    // Loads file into library and answers its interface object, logging what failed.
    void* BindLibrary(const char* operation, const char* file, HMODULE& library);
    // Takes a plug-in down: its release call (Destroy or Shutdown, which skips an unbound
    // one) and the removal of its service, in the order each kind has always kept, then
    // frees its library. The caller forgets the interface pointer.
    enum class ReleaseOrder { CallFirst, ServiceFirst };
    void UnbindPlugin(const char* service, ReleaseOrder order, const std::function<void()>& release, HMODULE& library);
    // The console font and the cursor's texture, which belong to the renderer.
    void ForgetRendererObjects();
    std::string ReadCommandLine();
    void FinishRun();
    // The bottom of the main window's client area; the renderer's height without a window.
    int GetClientBottom();

    std::string windowClassName_ = "VFrameWndClass";
    u32 changeEventId_ = 0, pushEventId_ = 0, popEventId_ = 0, shutdownEventId_ = 0;
    CStateRequestBatch stateRequests_;
    HWND mainWindow_ = nullptr;
    // Seconds on the frame clock, kept in double: the clock counts from machine start-up,
    // and a float of that many seconds cannot carry a 0.05 s step after a few days.
    f64 lastTime_ = 0;
    f64 stepClock_ = 0;
    f64 stepLength_ = 0.05;
    int exitCode_ = 0;
    u32 screenshotCounter_ = 0;
    std::string commandLine_;
    std::string consoleLine_;
    bool active_ = false;
    CSubclassManager subclassManager_;
    std::list<std::string> arguments_;
    u32 iconId_ = 0;
    u32 splashBitmapId_ = 0;
    IRenderer* renderer_ = nullptr;
    ISound* sound_ = nullptr;
    IMusic* music_ = nullptr;
    IInput* input_ = nullptr;
    CImageSection cursorSection_;
    IFont* consoleFont_ = nullptr;
    POINT cursorHotspot_ = {0, 0};
    RECT clipRectangle_ = {0, 0, 0, 0};
    bool consoleOpen_ = false;
    bool quit_ = false;
    HMENU menu_ = nullptr;
    HINSTANCE instance_ = nullptr;
    HMODULE musicLibrary_ = nullptr;
    HCURSOR windowCursor_ = nullptr;
    HMODULE rendererLibrary_ = nullptr, soundLibrary_ = nullptr, inputLibrary_ = nullptr;
    bool softwareCursor_ = false;
    u32 cursorColour_ = 0xFFFFFFFF;
    // Set once the shutdown has run; a later quit request finds nothing left to release.
    bool shutDown_ = false;
    Clock clock_;
};
