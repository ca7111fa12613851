// Device creation, reset and full-screen switching of the Direct3D 9 renderer.
//
// Not built yet: until it is, every operation here answers failure (or "not ready"),
// logs which operation was asked for, and changes nothing, so that a program which
// loads this renderer ends its start-up cleanly at Create.
#include "DX9RenderClass.h"
#include "quellax/core/Log.h"

namespace {

void LogMissing(const char* operation) { LogError("CDX9RenderClass::%s is not available yet", operation); }

} // namespace

bool CDX9RenderClass::Create(int width, int height, int depth, HWND window, bool fullscreen,
                             IEnvironment* environment) {
    LogMissing("Create");
    return false;
}

bool CDX9RenderClass::HandleWindowResize() { return MsgProc(); }

bool CDX9RenderClass::MsgProc() {
    if (device_) LogMissing("MsgProc");
    return false;
}

bool CDX9RenderClass::BeginScene() {
    if (device_) LogMissing("BeginScene");
    return false;
}

HRESULT CDX9RenderClass::EndScene() {
    if (device_) LogMissing("EndScene");
    return D3DERR_INVALIDCALL;
}

HRESULT CDX9RenderClass::Present(const RECT* source, const RECT* destination) {
    if (device_) LogMissing("Present");
    return D3DERR_INVALIDCALL;
}

bool CDX9RenderClass::ToggleFullscreen() {
    LogMissing("ToggleFullscreen");
    return false;
}

bool CDX9RenderClass::SetMode(const DisplayMode* mode) {
    LogMissing("SetMode");
    return false;
}

void CDX9RenderClass::SetFullscreenWindowStyle(HWND window, bool restore) { LogMissing("SetFullscreenWindowStyle"); }

bool CDX9RenderClass::ChooseDepthStencilFormat(u32 adapter, D3DDEVTYPE deviceType, D3DFORMAT displayFormat,
                                               D3DFORMAT* out) {
    LogMissing("ChooseDepthStencilFormat");
    return false;
}

void CDX9RenderClass::SelectDefaultMode(u32 adapter, AdapterRecord* adapterRecord, DeviceRecord* deviceRecord) {
    LogMissing("SelectDefaultMode");
}
