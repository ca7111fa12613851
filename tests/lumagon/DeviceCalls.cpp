/*
 * Each recorded call becomes one small Call in calls_, holding plain numbers, while the structures
 * it points at are copied into a separate vector for their type. A Call refers to its copy by
 * index or byte offset, never by pointer, because those vectors move as they grow. Replay walks
 * calls_ in order and turns the indexes back into pointers, with kNone standing for null. Textures
 * and vertex buffers are not copied but kept alive by a reference, taken in Add and given back in
 * Clear.
 */
#include "DeviceCalls.h"
#include <cstring>

// Indexed by Kind, so the order must match the enum exactly: a new kind needs its name at the same
// position, and a case in Replay.
const char* const CDeviceCalls::kMethodNames[kKinds] = {
    "TestCooperativeLevel", "BeginScene",  "EndScene",    "Present",  "Clear",      "SetRenderState",
    "SetTextureStageState", "SetSamplerState", "SetTransform", "SetViewport", "SetMaterial", "SetLight",
    "LightEnable",          "SetTexture",  "SetFVF",      "DrawPrimitiveUP", "SetStreamSource", "DrawPrimitive"};

namespace {

// The number of vertices count primitives of type take.
UINT VertexCount(D3DPRIMITIVETYPE type, UINT count) {
    // Two triangles take 6 vertices as a list, but 4 as a strip or fan, where each one after the
    // first adds a single vertex. An unknown type gives 0, so no vertex data is copied for it.
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return count * 2;
    case D3DPT_LINESTRIP:
        return count + 1;
    case D3DPT_TRIANGLELIST:
        return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2;
    default:
        return 0;
    }
}

template <typename Value>
u32 Store(std::vector<Value>& store, const Value* value) {
    // The same value as kNone, which is private to the class and out of reach here.
    if (!value) return 0xFFFFFFFFu;
    store.push_back(*value);
    return static_cast<u32>(store.size() - 1);
}

template <typename Value>
const Value* At(const std::vector<Value>& store, u32 index) {
    // kNone lies beyond the end of the store and so comes back as null, just as it was recorded.
    return index < store.size() ? &store[index] : nullptr;
}

} // namespace

void CDeviceCalls::Clear() {
    // A Call does not release its object itself, so this must happen before calls_ is emptied.
    for (const Call& call : calls_)
        if (call.object) call.object->Release();
    calls_.clear();
    matrices_.clear();
    viewports_.clear();
    materials_.clear();
    lights_.clear();
    clearRects_.clear();
    presentRects_.clear();
    vertices_.clear();
    vertexBytes_ = 0;
    unreplayed_.clear();
}

CDeviceCalls::Call& CDeviceCalls::Add(Kind kind, u32 a, u32 b, u32 c, u32 data, IUnknown* object) {
    Call call;
    call.kind = kind;
    call.a = a;
    call.b = b;
    call.c = c;
    call.data = data;
    call.object = object;
    // Balanced by the Release in Clear; a null object, as when a texture stage is unbound, needs
    // neither.
    if (object) object->AddRef();
    calls_.push_back(call);
    // The reference holds only until the next Add, which may move the vector.
    return calls_.back();
}

void CDeviceCalls::TestCooperativeLevel() { Add(kTestCooperativeLevel); }

void CDeviceCalls::BeginScene() { Add(kBeginScene); }

void CDeviceCalls::EndScene() { Add(kEndScene); }

void CDeviceCalls::Present(const RECT* source, const RECT* destination) {
    // The two Store calls may run in either order; each index still leads to its own rectangle.
    Add(kPresent, Store(presentRects_, source), Store(presentRects_, destination));
}

void CDeviceCalls::ClearTargets(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                                DWORD stencil) {
    u32 first = kNone;
    if (rects && count) {
        // The rectangles of one clear lie side by side, so the first index and the count are
        // enough. With 3 already stored, a clear of 2 gets index 3 and fills places 3 and 4.
        first = static_cast<u32>(clearRects_.size());
        clearRects_.insert(clearRects_.end(), rects, rects + count);
    }
    Call& call = Add(kClear, rects ? count : 0, flags, colour, first);
    // Clear is the one kind that needs a fourth number and a float, so they are set here and not
    // passed through Add.
    call.d = stencil;
    call.z = z;
}

void CDeviceCalls::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) { Add(kSetRenderState, state, value); }

void CDeviceCalls::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value) {
    Add(kSetTextureStageState, stage, state, value);
}

void CDeviceCalls::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value) {
    Add(kSetSamplerState, sampler, state, value);
}

void CDeviceCalls::SetTransform(D3DTRANSFORMSTATETYPE transform, const D3DMATRIX* matrix) {
    Add(kSetTransform, transform, 0, 0, Store(matrices_, matrix));
}

void CDeviceCalls::SetViewport(const D3DVIEWPORT9* viewport) { Add(kSetViewport, 0, 0, 0, Store(viewports_, viewport)); }

void CDeviceCalls::SetMaterial(const D3DMATERIAL9* material) { Add(kSetMaterial, 0, 0, 0, Store(materials_, material)); }

void CDeviceCalls::SetLight(DWORD index, const D3DLIGHT9* light) { Add(kSetLight, index, 0, 0, Store(lights_, light)); }

void CDeviceCalls::LightEnable(DWORD index, BOOL enable) { Add(kLightEnable, index, static_cast<u32>(enable)); }

void CDeviceCalls::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture) {
    Add(kSetTexture, stage, 0, 0, kNone, texture);
}

void CDeviceCalls::SetFVF(DWORD format) { Add(kSetFVF, format); }

void CDeviceCalls::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride) {
    // Two listed triangles of 24-byte vertices make 6 * 24 = 144 bytes. Widening before the
    // multiplication keeps the product out of 32-bit arithmetic where size_t is larger.
    const size_t bytes = static_cast<size_t>(VertexCount(type, count)) * stride;
    u32 offset = kNone;
    if (vertices) {
        // Rounds the end of the block up to a multiple of 16: after 36 bytes the next draw starts
        // at (36 + 15) & ~15 = 48. The gap is filled with zeros by the resize and is not counted
        // in vertexBytes_.
        offset = static_cast<u32>((vertices_.size() + 15) & ~static_cast<size_t>(15));
        vertices_.resize(offset + bytes);
        if (bytes) std::memcpy(vertices_.data() + offset, vertices, bytes);
        vertexBytes_ += bytes;
    }
    Add(kDrawPrimitiveUP, type, count, stride, offset);
}

void CDeviceCalls::SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride) {
    Add(kSetStreamSource, stream, offset, stride, kNone, buffer);
}

void CDeviceCalls::DrawPrimitive(D3DPRIMITIVETYPE type, UINT first, UINT count) {
    Add(kDrawPrimitive, type, first, count);
}

// Carries on after a failed call, so the answer covers the whole run. The recording is left
// unchanged and can be replayed again. If device is a capturing device, it must not be recording
// into this same list, since that would add to calls_ while the loop walks it.
u32 CDeviceCalls::Replay(IDirect3DDevice9* device) const {
    // With no device, every recorded call counts as failed.
    if (!device) return static_cast<u32>(calls_.size());
    u32 failed = 0;
    for (const Call& call : calls_) {
        switch (call.kind) {
        case kTestCooperativeLevel:
            // A lost device answers with an error code here, which counts as a failure like any
            // other.
            failed += Failed(device->TestCooperativeLevel());
            break;
        case kBeginScene:
            failed += Failed(device->BeginScene());
            break;
        case kEndScene:
            failed += Failed(device->EndScene());
            break;
        case kPresent:
            failed += Failed(device->Present(At(presentRects_, call.a), At(presentRects_, call.b), nullptr, nullptr));
            break;
        case kClear:
            // The device reads call.a rectangles onwards from the first, which works because they
            // were stored in one run.
            failed += Failed(
                device->Clear(call.a, At(clearRects_, call.data), call.b, call.c, call.z, call.d));
            break;
        case kSetRenderState:
            failed += Failed(device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(call.a), call.b));
            break;
        case kSetTextureStageState:
            failed += Failed(
                device->SetTextureStageState(call.a, static_cast<D3DTEXTURESTAGESTATETYPE>(call.b), call.c));
            break;
        case kSetSamplerState:
            failed += Failed(device->SetSamplerState(call.a, static_cast<D3DSAMPLERSTATETYPE>(call.b), call.c));
            break;
        case kSetTransform:
            failed += Failed(
                device->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(call.a), At(matrices_, call.data)));
            break;
        case kSetViewport:
            failed += Failed(device->SetViewport(At(viewports_, call.data)));
            break;
        case kSetMaterial:
            failed += Failed(device->SetMaterial(At(materials_, call.data)));
            break;
        case kSetLight:
            failed += Failed(device->SetLight(call.a, At(lights_, call.data)));
            break;
        case kLightEnable:
            failed += Failed(device->LightEnable(call.a, static_cast<BOOL>(call.b)));
            break;
        case kSetTexture:
            // The cast back from IUnknown is sound because the kind tells which type SetTexture
            // stored.
            failed += Failed(device->SetTexture(call.a, static_cast<IDirect3DBaseTexture9*>(call.object)));
            break;
        case kSetFVF:
            failed += Failed(device->SetFVF(call.a));
            break;
        case kDrawPrimitiveUP:
            // Compared with kNone directly, because this is a byte offset: a draw of no bytes may
            // start right at the end of the block, where At would answer null.
            failed += Failed(device->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(call.a), call.b,
                                                     call.data == kNone ? nullptr : vertices_.data() + call.data,
                                                     call.c));
            break;
        case kSetStreamSource:
            failed += Failed(
                device->SetStreamSource(call.a, static_cast<IDirect3DVertexBuffer9*>(call.object), call.b, call.c));
            break;
        case kDrawPrimitive:
            failed += Failed(device->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(call.a), call.b, call.c));
            break;
        // The number of kinds, not a call: no recording method adds it.
        case kKinds:
            break;
        }
    }
    return failed;
}

std::map<std::string, u32> CDeviceCalls::Counts() const {
    std::map<std::string, u32> counts;
    // A method that was not recorded has no entry at all, rather than a zero; calls merely noted
    // as unreplayed are not included.
    for (const Call& call : calls_) ++counts[kMethodNames[call.kind]];
    return counts;
}
