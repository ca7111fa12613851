#pragma once
// A device that passes every call on to the real one and, on request, records a run of
// calls for replay (CDeviceCalls), times each call by method, and holds back presents.
// It stands between the renderer and its device, so the renderer's frame is measured and
// captured call by call without the renderer knowing.
#include "DeviceCallCost.h"
#include "DeviceCalls.h"
#include "ForwardingDirect3D.h"
#include <chrono>
#include <map>
#include <string>
#include <unordered_map>

class CCapturingDevice : public CForwardingDevice {
public:
    explicit CCapturingDevice(IDirect3DDevice9* inner) : CForwardingDevice(inner) {}

    // Records the calls from now on into calls, which is cleared first; null stops.
    void Capture(CDeviceCalls* calls);
    // Times every call from now on, by method, adding to Costs(); false stops.
    void TimeCalls(bool on);
    std::map<std::string, DeviceCallCost> Costs() const;
    void ResetCosts() { costs_.clear(); }
    // While held, Present does nothing and answers S_OK, so that a frame's back buffer can
    // be read after it; a present held back is still recorded.
    void HoldPresents(bool hold) { holdPresents_ = hold; }

    STDMETHOD_(HRESULT, TestCooperativeLevel)() override;
    STDMETHOD_(HRESULT, BeginScene)() override;
    STDMETHOD_(HRESULT, EndScene)() override;
    STDMETHOD_(HRESULT, Present)(const RECT* source, const RECT* destination, HWND window,
                                 const RGNDATA* dirty) override;
    STDMETHOD_(HRESULT, Clear)(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                               DWORD stencil) override;
    STDMETHOD_(HRESULT, SetRenderState)(D3DRENDERSTATETYPE state, DWORD value) override;
    STDMETHOD_(HRESULT, SetTextureStageState)(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) override;
    STDMETHOD_(HRESULT, SetSamplerState)(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) override;
    STDMETHOD_(HRESULT, SetTransform)(D3DTRANSFORMSTATETYPE transform, const D3DMATRIX* matrix) override;
    STDMETHOD_(HRESULT, SetViewport)(const D3DVIEWPORT9* viewport) override;
    STDMETHOD_(HRESULT, SetMaterial)(const D3DMATERIAL9* material) override;
    STDMETHOD_(HRESULT, SetLight)(DWORD index, const D3DLIGHT9* light) override;
    STDMETHOD_(HRESULT, LightEnable)(DWORD index, WINBOOL enable) override;
    STDMETHOD_(HRESULT, SetTexture)(DWORD stage, IDirect3DBaseTexture9* texture) override;
    STDMETHOD_(HRESULT, SetFVF)(DWORD format) override;
    STDMETHOD_(HRESULT, DrawPrimitiveUP)(D3DPRIMITIVETYPE type, UINT count, const void* vertices,
                                         UINT stride) override;
    STDMETHOD_(HRESULT, SetStreamSource)(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset,
                                         UINT stride) override;
    STDMETHOD_(HRESULT, DrawPrimitive)(D3DPRIMITIVETYPE type, UINT first, UINT count) override;

protected:
    void OnCallStart(const char* method) override;
    void OnCallEnd(const char* method) override;

private:
    // The recording list, marking the call in progress as recorded; null when not capturing.
    CDeviceCalls* Record();
    void UpdateWatching() { watching_ = capture_ || timing_; }

    CDeviceCalls* capture_ = nullptr;
    bool timing_ = false;
    bool holdPresents_ = false;
    // Set by a recorded call before it is passed on, so that the watch does not count it
    // among the calls a replay leaves out.
    bool callRecorded_ = false;
    std::chrono::steady_clock::time_point callStart_;
    // By the address of the method's name, which costs no string a call.
    std::unordered_map<const char*, DeviceCallCost> costs_;
};
