#pragma once
// A recorded run of Direct3D 9 device calls (the ones a frame of the renderer makes:
// scene brackets, states, transforms, lights, textures, vertex formats, draws, clears and
// presents), with copies of everything they point at, replayed on a device as bare calls.
// Textures and vertex buffers are held by reference, so that they outlive a renderer that
// releases them after the frame.
//
// A frame replays exactly when it was recorded in a steady state, where the device's
// states at its start are those it leaves at its end: the renderer sends only the states
// that change, so a first frame after other drawing may lean on states it never sets.
#include "quellax/lumagon/win32/Direct3D.h"
#include "quellax/core/Types.h"
#include <map>
#include <string>
#include <vector>

class CDeviceCalls {
public:
    CDeviceCalls() = default;
    ~CDeviceCalls() { Clear(); }
    CDeviceCalls(const CDeviceCalls&) = delete;
    CDeviceCalls& operator=(const CDeviceCalls&) = delete;

    // Forgets every call and lets go of the objects held.
    void Clear();

    // The recording side, one per device method of that name.
    void TestCooperativeLevel();
    void BeginScene();
    void EndScene();
    void Present(const RECT* source, const RECT* destination);
    void ClearTargets(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z, DWORD stencil);
    void SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    void SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);
    void SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value);
    void SetTransform(D3DTRANSFORMSTATETYPE transform, const D3DMATRIX* matrix);
    void SetViewport(const D3DVIEWPORT9* viewport);
    void SetMaterial(const D3DMATERIAL9* material);
    void SetLight(DWORD index, const D3DLIGHT9* light);
    void LightEnable(DWORD index, BOOL enable);
    void SetTexture(DWORD stage, IDirect3DBaseTexture9* texture);
    void SetFVF(DWORD format);
    void DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT count, const void* vertices, UINT stride);
    void SetStreamSource(UINT stream, IDirect3DVertexBuffer9* buffer, UINT offset, UINT stride);
    void DrawPrimitive(D3DPRIMITIVETYPE type, UINT first, UINT count);
    // A call the device got while recording that is none of the above: it is not
    // replayed, and named here so that a replay says what it leaves out.
    void NoteUnreplayed(const char* method) { ++unreplayed_[method]; }

    // Makes the recorded calls on device in their order; answers how many failed.
    u32 Replay(IDirect3DDevice9* device) const;

    size_t Size() const { return calls_.size(); }
    // The number of recorded calls of each device method.
    std::map<std::string, u32> Counts() const;
    const std::map<std::string, u32>& Unreplayed() const { return unreplayed_; }
    // Bytes of vertex data the immediate draws copy.
    size_t VertexBytes() const { return vertexBytes_; }

private:
    enum Kind : u8 {
        kTestCooperativeLevel,
        kBeginScene,
        kEndScene,
        kPresent,
        kClear,
        kSetRenderState,
        kSetTextureStageState,
        kSetSamplerState,
        kSetTransform,
        kSetViewport,
        kSetMaterial,
        kSetLight,
        kLightEnable,
        kSetTexture,
        kSetFVF,
        kDrawPrimitiveUP,
        kSetStreamSource,
        kDrawPrimitive,
        kKinds
    };
    static const char* const kMethodNames[kKinds];
    static const u32 kNone = 0xFFFFFFFFu;

    // The numbers each kind needs in a, b, c, d; data indexes the copy of what the call
    // points at in the store of its kind (kNone for a null pointer).
    struct Call {
        Kind kind;
        u32 a = 0, b = 0, c = 0, d = 0;
        f32 z = 0;
        u32 data = kNone;
        IUnknown* object = nullptr;
    };
    Call& Add(Kind kind, u32 a = 0, u32 b = 0, u32 c = 0, u32 data = kNone, IUnknown* object = nullptr);
    u32 Failed(HRESULT result) const { return FAILED(result) ? 1u : 0u; }

    std::vector<Call> calls_;
    std::vector<D3DMATRIX> matrices_;
    std::vector<D3DVIEWPORT9> viewports_;
    std::vector<D3DMATERIAL9> materials_;
    std::vector<D3DLIGHT9> lights_;
    std::vector<D3DRECT> clearRects_;
    std::vector<RECT> presentRects_;
    // Each draw's vertices start on a 16-byte boundary of one block, as a stack array would.
    std::vector<u8> vertices_;
    size_t vertexBytes_ = 0;
    std::map<std::string, u32> unreplayed_;
};
