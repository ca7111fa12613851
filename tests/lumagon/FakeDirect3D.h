#pragma once
// A scripted Direct3D 9 for the renderer's device handling: adapters with their desktop
// mode, display modes and device capabilities, formats a check refuses, and a device
// whose cooperative level and reset results a test sets. Calls that matter are written
// to one call log, in order, so that a test can check sequences.
#include "StubDirect3D.h"
#include "quellax/lumagon/win32/DX9RenderClass.h"
#include <cstring>
#include <deque>
#include <set>
#include <string>
#include <vector>

inline D3DDISPLAYMODE Mode(UINT width, UINT height, D3DFORMAT format, UINT refresh = 60) {
    D3DDISPLAYMODE mode;
    mode.Width = width;
    mode.Height = height;
    mode.RefreshRate = refresh;
    mode.Format = format;
    return mode;
}

class CFakeSurface : public CStubSurface {
public:
    CFakeSurface(UINT width, UINT height, D3DFORMAT format) {
        std::memset(&desc_, 0, sizeof(desc_));
        desc_.Width = width;
        desc_.Height = height;
        desc_.Format = format;
    }
    STDMETHOD_(ULONG, Release)() override {
        delete this;
        return 0;
    }
    STDMETHOD_(HRESULT, GetDesc)(D3DSURFACE_DESC* desc) override {
        *desc = desc_;
        return S_OK;
    }

private:
    D3DSURFACE_DESC desc_;
};

class CFakeDevice : public CStubDevice {
public:
    explicit CFakeDevice(std::vector<std::string>& calls) : calls_(calls) {}

    // Answers of TestCooperativeLevel and Reset, one per call; S_OK once they run out.
    std::deque<HRESULT> cooperativeLevels;
    std::deque<HRESULT> resetResults;
    std::vector<D3DPRESENT_PARAMETERS> resets;
    D3DPRESENT_PARAMETERS parameters;
    int references = 1;
    int renderStates = 0;

    STDMETHOD_(ULONG, AddRef)() override { return ++references; }
    STDMETHOD_(ULONG, Release)() override {
        calls_.push_back("Device.Release");
        return --references;
    }
    STDMETHOD_(HRESULT, TestCooperativeLevel)() override {
        calls_.push_back("TestCooperativeLevel");
        return Next(cooperativeLevels);
    }
    STDMETHOD_(HRESULT, Reset)(D3DPRESENT_PARAMETERS* presentParameters) override {
        calls_.push_back("Reset");
        resets.push_back(*presentParameters);
        const HRESULT result = Next(resetResults);
        if (SUCCEEDED(result)) parameters = *presentParameters;
        return result;
    }
    STDMETHOD_(HRESULT, BeginScene)() override {
        calls_.push_back("BeginScene");
        return S_OK;
    }
    STDMETHOD_(HRESULT, GetBackBuffer)(UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9** surface) override {
        *surface = new CFakeSurface(parameters.BackBufferWidth, parameters.BackBufferHeight,
                                    parameters.BackBufferFormat);
        return S_OK;
    }
    STDMETHOD_(HRESULT, GetDeviceCaps)(D3DCAPS9* caps) override {
        std::memset(caps, 0, sizeof(*caps));
        return S_OK;
    }
    STDMETHOD_(HRESULT, SetRenderState)(D3DRENDERSTATETYPE, DWORD) override {
        ++renderStates;
        calls_.push_back("SetRenderState");
        return S_OK;
    }

private:
    static HRESULT Next(std::deque<HRESULT>& results) {
        if (results.empty()) return S_OK;
        const HRESULT result = results.front();
        results.pop_front();
        return result;
    }

    std::vector<std::string>& calls_;
};

struct FakeAdapter {
    D3DDISPLAYMODE desktop = Mode(1024, 768, D3DFMT_X8R8G8B8, 60);
    // Every mode the adapter reports, of any format, in reporting order.
    std::vector<D3DDISPLAYMODE> modes;
    bool hasHardware = true, hasReference = false;
    DWORD hardwareDevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
    DWORD referenceDevCaps = 0;
    // Whether the hardware device renders in a window on the desktop format.
    bool hardwareWindowed = true;
};

class CFakeDirect3D : public CStubDirect3D {
public:
    std::vector<FakeAdapter> adapters;
    // Depth/stencil formats that CheckDeviceFormat refuses, and those CheckDepthStencilMatch refuses.
    std::set<D3DFORMAT> refusedDepthFormats, unmatchedDepthFormats;
    // Display formats that no device takes in full screen.
    std::set<D3DFORMAT> refusedDisplayFormats;
    // Results of CreateDevice by device type; a failure leaves no device.
    HRESULT hardwareCreateResult = S_OK, referenceCreateResult = S_OK;
    std::vector<std::string> calls;
    std::vector<D3DFORMAT> depthFormatsChecked;
    std::vector<D3DPRESENT_PARAMETERS> creations;
    std::vector<DWORD> creationBehaviours;
    // The Direct3D adapter numbers devices were made on and texture formats were checked on.
    std::vector<UINT> creationAdapters, textureChecks;
    CFakeDevice device{calls};
    int references = 1;

    STDMETHOD_(ULONG, AddRef)() override { return ++references; }
    STDMETHOD_(ULONG, Release)() override {
        calls.push_back("Direct3D.Release");
        return --references;
    }
    STDMETHOD_(UINT, GetAdapterCount)() override { return static_cast<UINT>(adapters.size()); }
    STDMETHOD_(HRESULT, GetAdapterIdentifier)(UINT, DWORD, D3DADAPTER_IDENTIFIER9* identifier) override {
        std::memset(identifier, 0, sizeof(*identifier));
        return S_OK;
    }
    STDMETHOD_(UINT, GetAdapterModeCount)(UINT adapter, D3DFORMAT format) override {
        UINT count = 0;
        for (const D3DDISPLAYMODE& mode : adapters.at(adapter).modes) count += mode.Format == format;
        return count;
    }
    STDMETHOD_(HRESULT, EnumAdapterModes)(UINT adapter, D3DFORMAT format, UINT index, D3DDISPLAYMODE* out) override {
        for (const D3DDISPLAYMODE& mode : adapters.at(adapter).modes) {
            if (mode.Format != format) continue;
            if (index-- == 0) {
                *out = mode;
                return S_OK;
            }
        }
        return D3DERR_INVALIDCALL;
    }
    STDMETHOD_(HRESULT, GetAdapterDisplayMode)(UINT adapter, D3DDISPLAYMODE* mode) override {
        *mode = adapters.at(adapter).desktop;
        return S_OK;
    }
    STDMETHOD_(HRESULT, CheckDeviceType)(UINT adapter, D3DDEVTYPE type, D3DFORMAT display, D3DFORMAT backBuffer,
                                         WINBOOL windowed) override {
        const FakeAdapter& fake = adapters.at(adapter);
        if (!(type == D3DDEVTYPE_HAL ? fake.hasHardware : fake.hasReference)) return D3DERR_NOTAVAILABLE;
        if (windowed) {
            const bool inWindow = type == D3DDEVTYPE_REF || fake.hardwareWindowed;
            return inWindow && display == fake.desktop.Format && backBuffer == display ? S_OK : D3DERR_NOTAVAILABLE;
        }
        return display == backBuffer && !refusedDisplayFormats.count(display) ? S_OK : D3DERR_NOTAVAILABLE;
    }
    STDMETHOD_(HRESULT, CheckDeviceFormat)(UINT adapter, D3DDEVTYPE, D3DFORMAT, DWORD usage, D3DRESOURCETYPE type,
                                           D3DFORMAT format) override {
        if (type == D3DRTYPE_TEXTURE) {
            textureChecks.push_back(adapter);
            return S_OK;
        }
        if (usage != D3DUSAGE_DEPTHSTENCIL || type != D3DRTYPE_SURFACE) return D3DERR_NOTAVAILABLE;
        depthFormatsChecked.push_back(format);
        return refusedDepthFormats.count(format) ? D3DERR_NOTAVAILABLE : S_OK;
    }
    STDMETHOD_(HRESULT, CheckDepthStencilMatch)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT format) override {
        return unmatchedDepthFormats.count(format) ? D3DERR_NOTAVAILABLE : S_OK;
    }
    STDMETHOD_(HRESULT, GetDeviceCaps)(UINT adapter, D3DDEVTYPE type, D3DCAPS9* caps) override {
        std::memset(caps, 0, sizeof(*caps));
        caps->DeviceType = type;
        caps->DevCaps = type == D3DDEVTYPE_HAL ? adapters.at(adapter).hardwareDevCaps
                                               : adapters.at(adapter).referenceDevCaps;
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateDevice)(UINT adapter, D3DDEVTYPE type, HWND, DWORD behaviour,
                                      D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** out) override {
        creationAdapters.push_back(adapter);
        calls.push_back(type == D3DDEVTYPE_HAL ? "CreateDevice HAL" : "CreateDevice REF");
        creations.push_back(*parameters);
        creationBehaviours.push_back(behaviour);
        const HRESULT result = type == D3DDEVTYPE_HAL ? hardwareCreateResult : referenceCreateResult;
        if (FAILED(result)) return result;
        device.parameters = *parameters;
        *out = &device;
        return S_OK;
    }
};

// The renderer with its Direct3D object made by a fake, and its inner workings open to
// the test.
class CFakeBackedRenderer : public CDX9RenderClass {
public:
    explicit CFakeBackedRenderer(CFakeDirect3D* fake) : CDX9RenderClass(nullptr) {
        Fake() = fake;
        createDirect3D_ = &MakeFake;
    }

    using CDX9RenderClass::adapters_;
    using CDX9RenderClass::canRenderWindowed_;
    using CDX9RenderClass::chosenAdapter_;
    using CDX9RenderClass::d3d_;
    using CDX9RenderClass::fullscreenFormat_;
    using CDX9RenderClass::fullscreenHeight_;
    using CDX9RenderClass::fullscreenWidth_;
    using CDX9RenderClass::minimumDepthBits_;
    using CDX9RenderClass::minimumStencilBits_;
    using CDX9RenderClass::pendingScreenshot_;
    using CDX9RenderClass::presentParameters_;
    using CDX9RenderClass::requestedDepth_;
    using CDX9RenderClass::windowed_;
    using CDX9RenderClass::windowStateSaved_;

    // The list as Create builds it, without making a device: the request's depth and
    // windowed state, then the enumeration.
    int Enumerate(int depth, bool windowed) {
        d3d_ = Fake();
        requestedDepth_ = depth;
        windowed_ = windowed;
        return BuildDeviceList();
    }
    // Keeps the fake from being released at teardown when no device was made.
    ~CFakeBackedRenderer() override {
        if (!Device()) d3d_ = nullptr;
    }

private:
    static CFakeDirect3D*& Fake() {
        static CFakeDirect3D* fake = nullptr;
        return fake;
    }
    static IDirect3D9* WINAPI MakeFake(UINT) { return Fake(); }
};
