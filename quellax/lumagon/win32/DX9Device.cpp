// Device creation, reset, lost devices and the switch between window and full screen of
// the Direct3D 9 renderer.
#include "DX9Formats.h"
#include "DX9RenderClass.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/Matrix4.h"
#include <cstring>

namespace {

// Set while MsgProc resets the device: the window messages that the reset itself causes
// (a resize among them) then start no second reset.
int g_msgProcGuard = 0;

// A full-screen window: a visible popup without caption, frame or menu.
const LONG kFullscreenStyle = static_cast<LONG>(WS_POPUP | WS_VISIBLE);
// Applies a changed frame without moving, sizing or reordering the window.
const UINT kFrameChanged = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED;

static_assert(static_cast<u32>(WS_POPUP | WS_VISIBLE) == 0x90000000u && kFrameChanged == 0x27, "window flags");
static_assert(D3DSWAPEFFECT_FLIP == 2 && D3DPRESENT_INTERVAL_IMMEDIATE == 0x80000000u, "present parameters");

// The rectangle starts at zero, so a failed GetClientRect gives 0 x 0, as a minimised window does;
// Initialize3DEnvironment creates no device for that size.
void ClientSize(HWND window, UINT* width, UINT* height) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(window, &client);
    *width = static_cast<UINT>(client.right - client.left);
    *height = static_cast<UINT>(client.bottom - client.top);
}

} // namespace

// Works in a fixed order: Direct3D object, device list, mode, device. FindMode searches the list
// that BuildDeviceList fills, and Initialize3DEnvironment follows the adapter, device and mode
// indices that FindMode leaves behind. A false return leaves d3d_ null.
bool CDX9RenderClass::Create(int width, int height, int depth, HWND window, bool fullscreen,
                             IEnvironment* environment) {
    environment_ = environment;
    d3d_ = createDirect3D_ ? createDirect3D_(D3D_SDK_VERSION) : nullptr;
    if (!d3d_) {
        Log("Create: Direct3DCreate8 failed");
        return false;
    }

    matrix4 identity;
    identity.setIdentity();
    SetTransform(kTransformWorld, &identity);
    SetTransform(kTransformProjection, &identity);
    SetTransform(kTransformView, &identity);

    // BuildDeviceList reads requestedDepth_ for the default modes and windowed_ for the state of
    // the devices, so both must be set before it runs.
    requestedWidth_ = width;
    requestedHeight_ = height;
    requestedDepth_ = depth;
    windowed_ = !fullscreen;

    // Goes on whatever the list answers: FindMode decides.
    BuildDeviceList();

    // The window is the device's focus window too.
    window_ = window;
    const char* failure = nullptr;
    // Passes windowed_ and not !fullscreen, because BuildDeviceList clears it when no device can
    // render in a window; the search then needs the exact width and height.
    if (!FindMode(width, height, depth, windowed_))
        failure = "Create: failed to find suitable mode";
    else if (!window_)
        failure = "Create: no valid window handle";
    else if (FAILED(Initialize3DEnvironment()))
        failure = "Create: Initialize3DEnvironment failed";
    if (failure) {
        d3d_->Release();
        d3d_ = nullptr;
        Log("%s", failure);
        return false;
    }

    ready_ = true;
    if (environment_) LoadAssets();
    return true;
}

// Turns the chosen adapter, device and mode into present parameters and creates the device. If a
// hardware device fails, it selects the reference device of adapter 0 and calls itself again. That
// second call goes no deeper, since a failure on a reference device returns at once.
HRESULT CDX9RenderClass::Initialize3DEnvironment() {
    if (!d3d_) return E_FAIL;
    if (chosenAdapter_ >= adapters_.size()) {
        LogWarning("[DX9][Initialize3DEnvironment] Adapter out of bounds (%d > %d)", static_cast<int>(chosenAdapter_),
                   static_cast<int>(adapters_.size()));
        return E_FAIL;
    }
    AdapterRecord& adapter = adapters_[chosenAdapter_];
    if (adapter.currentDevice >= adapter.devices.size()) {
        LogWarning("[DX9][Initialize3DEnvironment] Device out of bounds (%d > %d)",
                   static_cast<int>(adapter.currentDevice), static_cast<int>(adapter.devices.size()));
        return E_FAIL;
    }
    DeviceRecord& device = adapter.devices[adapter.currentDevice];
    if (device.currentMode >= device.modes.size()) return E_FAIL;

    currentAdapter_ = chosenAdapter_;
    currentDevice_ = adapter.currentDevice;
    currentModeIndex_ = device.currentMode;
    // Points into the device record's mode vector, so it holds only while that vector is
    // unchanged; BuildDeviceList nulls it when it clears the list.
    currentMode_ = &device.modes[device.currentMode];
    device.windowed = windowed_;

    std::memset(&presentParameters_, 0, sizeof(presentParameters_));
    if (windowed_) {
        ClientSize(window_, &presentParameters_.BackBufferWidth, &presentParameters_.BackBufferHeight);
        presentParameters_.BackBufferFormat = adapter.desktopMode.Format;
    } else {
        SetFullscreenWindowStyle(window_, false);
        presentParameters_.BackBufferWidth = currentMode_->width;
        presentParameters_.BackBufferHeight = currentMode_->height;
        presentParameters_.BackBufferFormat = currentMode_->format;
    }
    presentParameters_.BackBufferCount = 1;
    presentParameters_.MultiSampleType = device.multisampleType;
    presentParameters_.SwapEffect = D3DSWAPEFFECT_FLIP;
    presentParameters_.hDeviceWindow = window_;
    presentParameters_.Windowed = windowed_;
    presentParameters_.EnableAutoDepthStencil = useDepthBuffer_;
    presentParameters_.AutoDepthStencilFormat = currentMode_->depthStencilFormat;
    presentParameters_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    if (presentParameters_.BackBufferWidth == 0 || presentParameters_.BackBufferHeight == 0) return E_FAIL;

    IDirect3DDevice9* created = nullptr;
    HRESULT result = d3d_->CreateDevice(adapter.ordinal, device.type, window_, currentMode_->behaviourFlags,
                                        &presentParameters_, &created);
    if (FAILED(result)) {
        Log("Initialize3DEnvironment: CreateDevice failed");
        if (device.type == D3DDEVTYPE_REF) return result;
        // Once more on the reference device of the first adapter, in the windowed state
        // that device was listed with.
        chosenAdapter_ = 0;
        AdapterRecord& first = adapters_[0];
        for (u32 d = 0; d < first.devices.size(); ++d) {
            if (first.devices[d].type != D3DDEVTYPE_REF) continue;
            first.currentDevice = d;
            if (windowed_ && !first.devices[d].windowed)
                Log("Initialize3DEnvironment: the reference device renders full screen only");
            // The reference device is listed as windowed only if the request was windowed and it
            // can draw on the desktop format. A windowed request can therefore end in full screen
            // here, in that device's default mode.
            windowed_ = first.devices[d].windowed;
            break;
        }
        if (first.devices[first.currentDevice].type != D3DDEVTYPE_REF) return result;
        result = Initialize3DEnvironment();
        if (FAILED(result)) Log("Initialize3DEnvironment: 2nd time failed");
        return result;
    }

    UseDevice(d3d_, created);
    backBufferWidth_ = presentParameters_.BackBufferWidth;
    backBufferHeight_ = presentParameters_.BackBufferHeight;
    viewport_ = RenderViewport{0, 0, backBufferWidth_, backBufferHeight_, 0.0f, 1.0f};
    device_->GetDeviceCaps(&caps_);
    behaviourFlags_ = currentMode_->behaviourFlags;
    ReadBackBufferDescription();
    // InitDeviceObjects runs once for a created device, while RestoreDeviceObjects runs again
    // after a successful reset in Resize3DEnvironment. What a reset destroys must be rebuilt by
    // the second.
    InitDeviceObjects();
    RestoreDeviceObjects();
    environmentInitialised_ = true;
    return S_OK;
}

// GetBackBuffer adds a reference, which must be released here because Reset fails while the back
// buffer is still referenced. If the surface cannot be had, the old description stays.
void CDX9RenderClass::ReadBackBufferDescription() {
    IDirect3DSurface9* backBuffer = nullptr;
    if (FAILED(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer)) || !backBuffer) return;
    backBuffer->GetDesc(&backBufferDescription_);
    backBuffer->Release();
}

bool CDX9RenderClass::HandleWindowResize() { return MsgProc(); }

// Fits the back buffer to the window after a size change. Calls during a running reset or in full
// screen do nothing and return true; false means the window is gone or the reset failed. An exit
// that left the guard set would make later resizes be ignored.
bool CDX9RenderClass::MsgProc() {
    if (g_msgProcGuard) return true;
    g_msgProcGuard = 1;
    if (!IsWindow(window_)) {
        g_msgProcGuard = 0;
        return false;
    }
    if (environmentInitialised_ && windowed_) {
        // Stored before the reset so that its zero-size check sees the new size: a minimised
        // window gives 0 x 0 and fails there. ready_ then stays false, and BeginScene returns
        // false as long as it does.
        ClientSize(window_, &presentParameters_.BackBufferWidth, &presentParameters_.BackBufferHeight);
        ready_ = false;
        if (FAILED(Resize3DEnvironment())) {
            Log("MsgProc: Failed to Resize3DEnvironment");
            g_msgProcGuard = 0;
            return false;
        }
        ready_ = true;
    }
    g_msgProcGuard = 0;
    return true;
}

// A lost device comes back here: D3DERR_DEVICENOTRESET means it can be reset now. While it is
// still lost the function returns true without opening a scene, so true does not prove that a
// scene is open.
bool CDX9RenderClass::BeginScene() {
    if (!device_ || !ready_) return false;
    const HRESULT level = device_->TestCooperativeLevel();
    // A lost device ignores what is drawn until it can be reset.
    if (level == D3DERR_DEVICELOST) return true;
    if (level == D3DERR_DEVICENOTRESET) {
        if (windowed_) {
            // The desktop format may have changed while the device was lost. Resize3DEnvironment
            // takes the windowed format from this record, so it is refreshed first.
            AdapterRecord& adapter = adapters_[currentAdapter_];
            d3d_->GetAdapterDisplayMode(adapter.ordinal, &adapter.desktopMode);
            presentParameters_.BackBufferFormat = adapter.desktopMode.Format;
        }
        if (FAILED(Resize3DEnvironment())) return false;
    }
    return SUCCEEDED(device_->BeginScene());
}

HRESULT CDX9RenderClass::EndScene() {
    if (!device_) return D3DERR_INVALIDCALL;
    return device_->EndScene();
}

HRESULT CDX9RenderClass::Present(const RECT* source, const RECT* destination) {
    if (!device_) return D3DERR_INVALIDCALL;
    // Written before Present, because afterwards the back buffer no longer holds the frame just
    // drawn. Clearing the name keeps the next frame from repeating the request.
    if (!pendingScreenshot_.empty()) {
        WriteScreenshot(pendingScreenshot_.c_str());
        pendingScreenshot_.clear();
    }
    return device_->Present(source, destination, nullptr, nullptr);
}

// Resets the device to the state in windowed_ and the full-screen members. Direct3D refuses a
// reset while default-pool resources exist, so the three invalidations come first.
// RestoreDeviceObjects follows only on success; after a failure the objects stay invalidated until
// a later reset works.
HRESULT CDX9RenderClass::Resize3DEnvironment() {
    if (!device_) {
        Log("Resize3DEnvironment: no device");
        return E_FAIL;
    }
    InvalidateDeviceObjects();
    InvalidateAllTextures();
    InvalidateAllVertexBuffers();
    if (presentParameters_.BackBufferWidth == 0 || presentParameters_.BackBufferHeight == 0) {
        Log("Resize3DEnvironment: invalid backbuffer size");
        return E_FAIL;
    }
    // presentParameters_.Windowed still holds the state last tried, windowed_ the one wanted. TRUE
    // against false means a switch from window to full screen, where the style changes before the
    // reset; the opposite switch changes it after.
    if (presentParameters_.Windowed && !windowed_) SetFullscreenWindowStyle(window_, false);

    const bool wasWindowed = presentParameters_.Windowed != FALSE;
    presentParameters_.Windowed = windowed_;
    if (windowed_) {
        ClientSize(window_, &presentParameters_.BackBufferWidth, &presentParameters_.BackBufferHeight);
        presentParameters_.BackBufferFormat = adapters_[currentAdapter_].desktopMode.Format;
    } else {
        presentParameters_.BackBufferWidth = fullscreenWidth_;
        presentParameters_.BackBufferHeight = fullscreenHeight_;
        presentParameters_.BackBufferFormat = D3DFormatOf(fullscreenFormat_);
    }
    presentParameters_.hDeviceWindow = window_;

    const HRESULT result = device_->Reset(&presentParameters_);
    if (FAILED(result)) {
        Log("Resize3DEnvironment: m_pd3dDevice->Reset failed");
        return result;
    }
    ReadBackBufferDescription();
    backBufferWidth_ = backBufferDescription_.Width;
    backBufferHeight_ = backBufferDescription_.Height;
    viewport_ = RenderViewport{0, 0, backBufferWidth_, backBufferHeight_, 0.0f, 1.0f};
    if (!wasWindowed && windowed_) SetFullscreenWindowStyle(window_, true);
    RestoreDeviceObjects();
    return S_OK;
}

// A full-screen size of zero means no mode has been found yet, so the window stays. Going to the
// window passes the size on unchanged, and the next toggle returns to the same mode.
bool CDX9RenderClass::ToggleFullscreen() {
    if (!device_) return false;
    if (windowed_ && (fullscreenWidth_ == 0 || fullscreenHeight_ == 0)) {
        Log("ToggleFullscreen: no full-screen mode on this desktop, staying in the window");
        return false;
    }
    return SwitchDisplay(!windowed_, fullscreenWidth_, fullscreenHeight_, fullscreenFormat_);
}

// Width, height and format must all match one entry of displayModes_. A successful call ends in
// full screen, even when it started from the window.
bool CDX9RenderClass::SetMode(const DisplayMode* mode) {
    if (!mode) return false;
    bool listed = false;
    for (const DisplayMode& known : displayModes_)
        listed = listed || (known.width == mode->width && known.height == mode->height && known.format == mode->format);
    if (!listed) {
        Log("CDX9RenderClass::SetMode Try to set invalid mode %dx%d,%d", static_cast<int>(mode->width),
            static_cast<int>(mode->height), static_cast<int>(mode->format));
        return false;
    }
    if (!device_) return false;
    return SwitchDisplay(false, mode->width, mode->height, mode->format);
}

// Resize3DEnvironment reads its target from these members, so they are set first and the old
// values kept for the way back. The result is false after a failed switch, even if the old display
// returned.
bool CDX9RenderClass::SwitchDisplay(bool windowed, u32 width, u32 height, u32 format) {
    const bool previousWindowed = windowed_;
    const u32 previousWidth = fullscreenWidth_, previousHeight = fullscreenHeight_, previousFormat = fullscreenFormat_;

    windowed_ = windowed;
    fullscreenWidth_ = width;
    fullscreenHeight_ = height;
    fullscreenFormat_ = format;
    const bool switched = SUCCEEDED(Resize3DEnvironment());
    if (!switched) {
        Log("CDX9RenderClass: the display could not be switched, the previous one is restored");
        windowed_ = previousWindowed;
        fullscreenWidth_ = previousWidth;
        fullscreenHeight_ = previousHeight;
        fullscreenFormat_ = previousFormat;
        // Back to the previous state, the window first, so that a windowed back buffer
        // gets the window's own client size. When even that reset fails, the device asks
        // for a reset again and the next BeginScene makes it with these settings.
        if (windowed_ && windowStateSaved_) SetFullscreenWindowStyle(window_, true);
        Resize3DEnvironment();
    }
    return switched;
}

// With restore false, saves the window's own look and makes it a bare popup; with restore true,
// puts that look back. The saving must come before SetMenu and the style change, or the popup's
// state would be saved instead.
void CDX9RenderClass::SetFullscreenWindowStyle(HWND window, bool restore) {
    if (!restore) {
        // Saved once: a second call on the way in (the reference-device retry) must not
        // take the full-screen style for the window's own.
        if (!windowStateSaved_) {
            savedMenu_ = GetMenu(window);
            std::memset(&savedPlacement_, 0, sizeof(savedPlacement_));
            savedPlacement_.length = sizeof(savedPlacement_);
            GetWindowPlacement(window, &savedPlacement_);
            savedStyle_ = GetWindowLongA(window, GWL_STYLE);
            savedExStyle_ = GetWindowLongA(window, GWL_EXSTYLE) & ~static_cast<LONG>(WS_EX_TOPMOST);
            windowStateSaved_ = true;
        }
        SetMenu(window, nullptr);
        SetWindowLongA(window, GWL_STYLE, kFullscreenStyle);
        // Windows caches the frame data, so the new style takes full effect only with
        // SWP_FRAMECHANGED.
        SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChanged);
        return;
    }
    // Makes a second restore do nothing. After a failed switch to full screen, SwitchDisplay
    // restores the window itself and the reset that follows asks for it again.
    if (!windowStateSaved_) return;
    windowStateSaved_ = false;
    savedExStyle_ &= ~static_cast<LONG>(WS_EX_TOPMOST);
    SetWindowPlacement(window, &savedPlacement_);
    SetWindowLongA(window, GWL_STYLE, savedStyle_);
    SetWindowLongA(window, GWL_EXSTYLE, savedExStyle_);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, kFrameChanged);
    // Direct3D makes a full-screen window topmost and leaves it so; the style bits cannot
    // undo that, only the z-order can.
    if (GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST)
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetMenu(window, savedMenu_);
}
