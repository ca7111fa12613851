/*
 * Each device method here first writes its arguments into the recording list, if there is one, and
 * then passes the call on to CForwardingDevice, where the hooks OnCallStart and OnCallEnd watch
 * it. The two halves meet in callRecorded_: Record() sets it and OnCallStart clears it, so a call
 * that reaches the hook unmarked has no recording method and is noted by name. Timing uses the
 * same hooks and works with or without a recording. Present alone can stop short of the device.
 */
#include "CapturingDevice.h"

void CCapturingDevice::Capture(CDeviceCalls* calls) {
    // The list is borrowed, not owned: it must outlive the recording or be replaced by null first.
    // A list set aside keeps its calls; passing the same list again starts it afresh.
    capture_ = calls;
    if (capture_) capture_->Clear();
    UpdateWatching();
}

void CCapturingDevice::TimeCalls(bool on) {
    timing_ = on;
    UpdateWatching();
}

// The running totals are keyed by the address of a name, and equal names may sit at different
// addresses, such as the "Present" counted below for held calls. Adding by text joins them:
// entries of 2 and 3 calls under one name come out as 5.
std::map<std::string, DeviceCallCost> CCapturingDevice::Costs() const {
    std::map<std::string, DeviceCallCost> costs;
    for (const auto& entry : costs_) {
        DeviceCallCost& cost = costs[entry.first];
        cost.calls += entry.second.calls;
        cost.seconds += entry.second.seconds;
    }
    return costs;
}

CDeviceCalls* CCapturingDevice::Record() {
    // Without a list the mark stays unset, since the watch may be off and would then leave it
    // standing.
    if (capture_) callRecorded_ = true;
    return capture_;
}

void CCapturingDevice::OnCallStart(const char* method) {
    // The recording method has already run by now, so a missing mark means that a replay will lack
    // this call.
    if (capture_ && !callRecorded_) capture_->NoteUnreplayed(method);
    callRecorded_ = false;
    // The clock is read last, so that the noting above is not charged to the device.
    if (timing_) callStart_ = std::chrono::steady_clock::now();
}

void CCapturingDevice::OnCallEnd(const char* method) {
    // A capture without timing also turns the watch on, and then callStart_ was not set for this
    // call.
    if (!timing_) return;
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - callStart_;
    DeviceCallCost& cost = costs_[method];
    ++cost.calls;
    cost.seconds += taken.count();
}

HRESULT CCapturingDevice::TestCooperativeLevel() {
    if (CDeviceCalls* calls = Record()) calls->TestCooperativeLevel();
    return CForwardingDevice::TestCooperativeLevel();
}

HRESULT CCapturingDevice::BeginScene() {
    if (CDeviceCalls* calls = Record()) calls->BeginScene();
    return CForwardingDevice::BeginScene();
}

HRESULT CCapturingDevice::EndScene() {
    if (CDeviceCalls* calls = Record()) calls->EndScene();
    return CForwardingDevice::EndScene();
}

HRESULT CCapturingDevice::Present(const RECT* source, const RECT* destination, HWND window, const RGNDATA* dirty) {
    if (CDeviceCalls* calls = Record()) {
        // The renderer presents to its own window, whole: a replay does the same.
        if (window || dirty) calls->NoteUnreplayed("Present to another window or region");
        calls->Present(source, destination);
    }
    if (holdPresents_) {
        // Nothing is passed on, so no watch clears the mark of this call or counts it.
        callRecorded_ = false;
        // A held present counts as a call of no duration, which keeps the count equal to the
        // number recorded.
        if (timing_) ++costs_["Present"].calls;
        return S_OK;
    }
    return CForwardingDevice::Present(source, destination, window, dirty);
}

HRESULT CCapturingDevice::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                DWORD stencil) {
    // The list's own Clear() empties the recording, hence the different name for the recorded
    // call.
    if (CDeviceCalls* calls = Record()) calls->ClearTargets(count, rects, flags, colour, z, stencil);
    return CForwardingDevice::Clear(count, rects, flags, colour, z, stencil);
}

HRESULT CCapturingDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (CDeviceCalls* calls = Record()) calls->SetRenderState(state, value);
    return CForwardingDevice::SetRenderState(state, value);
}

HRESULT CCapturingDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    if (CDeviceCalls* calls = Record()) calls->SetTextureStageState(stage, state, value);
    return CForwardingDevice::SetTextureStageState(stage, state, value);
}

HRESULT CCapturingDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) {
    if (CDeviceCalls* calls = Record()) calls->SetSamplerState(sampler, state, value);
    return CForwardingDevice::SetSamplerState(sampler, state, value);
}

HRESULT CCapturingDevice::SetTransform(D3DTRANSFORMSTATETYPE transform, const D3DMATRIX* matrix) {
    if (CDeviceCalls* calls = Record()) calls->SetTransform(transform, matrix);
    return CForwardingDevice::SetTransform(transform, matrix);
}

HRESULT CCapturingDevice::SetViewport(const D3DVIEWPORT9* viewport) {
    if (CDeviceCalls* calls = Record()) calls->SetViewport(viewport);
    return CForwardingDevice::SetViewport(viewport);
}

HRESULT CCapturingDevice::SetMaterial(const D3DMATERIAL9* material) {
    if (CDeviceCalls* calls = Record()) calls->SetMaterial(material);
    return CForwardingDevice::SetMaterial(material);
}

HRESULT CCapturingDevice::SetLight(DWORD index, const D3DLIGHT9* light) {
    if (CDeviceCalls* calls = Record()) calls->SetLight(index, light);
    return CForwardingDevice::SetLight(index, light);
}

HRESULT CCapturingDevice::LightEnable(DWORD index, WINBOOL enable) {
    if (CDeviceCalls* calls = Record()) calls->LightEnable(index, enable);
    return CForwardingDevice::LightEnable(index, enable);
}

HRESULT CCapturingDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    if (CDeviceCalls* calls = Record()) calls->SetTexture(stage, texture);
    return CForwardingDevice::SetTexture(stage, texture);
}

HRESULT CCapturingDevice::SetFVF(DWORD format) {
    if (CDeviceCalls* calls = Record()) calls->SetFVF(format);
    return CForwardingDevice::SetFVF(format);
}

HRESULT CCapturingDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) {
    // Recording before forwarding means that a call the device refuses is in the list too. The
    // vertices are copied here, because the caller may reuse its memory once the call returns.
    if (CDeviceCalls* calls = Record()) calls->DrawPrimitiveUP(type, count, vertices, stride);
    return CForwardingDevice::DrawPrimitiveUP(type, count, vertices, stride);
}

HRESULT CCapturingDevice::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    // Only the reference and the numbers are recorded, not the buffer's contents: a replay draws
    // what the buffer holds by then.
    if (CDeviceCalls* calls = Record()) calls->SetStreamSource(stream, buffer, offset, stride);
    return CForwardingDevice::SetStreamSource(stream, buffer, offset, stride);
}

HRESULT CCapturingDevice::DrawPrimitive(D3DPRIMITIVETYPE type, UINT first, UINT count) {
    if (CDeviceCalls* calls = Record()) calls->DrawPrimitive(type, first, count);
    return CForwardingDevice::DrawPrimitive(type, first, count);
}
