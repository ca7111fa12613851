// The Direct3D 9 renderer's construction and teardown, its states, lights and material,
// and its vertex buffers.
#include "DX9RenderClass.h"
#include "DX9VertexBuffer.h"
#include "quellax/core/Log.h"
#include <cstring>
#include <new>

// The engine's own numbers stand for these Direct3D values in the state bookkeeping.
static_assert(kResultFail == E_FAIL, "unsupported states answer E_FAIL");
static_assert(kResultInvalidCall == D3DERR_INVALIDCALL, "refused calls answer D3DERR_INVALIDCALL");
static_assert(D3DCLEAR_TARGET == 1 && D3DCLEAR_ZBUFFER == 2 && D3DCLEAR_STENCIL == 4, "clear flags");
// World is 256 while view and projection are 3 or less, so transform numbers are sparse and cannot
// index a small array directly.
static_assert(D3DTS_WORLD == 256 && D3DTS_VIEW == 2 && D3DTS_PROJECTION == 3 && D3DTS_TEXTURE0 == 16 &&
                  D3DTS_TEXTURE1 == 17,
              "transform numbers");
static_assert(D3DLIGHT_POINT == 1 && D3DLIGHT_SPOT == 2 && D3DLIGHT_DIRECTIONAL == 3, "light types");

// The Direct3D structures have no initialisers in the class, so they are zeroed here; the other
// plain members get their starting values in the header.
CDX9RenderClass::CDX9RenderClass(HMODULE module) : module_(module ? module : GetModuleHandleA(nullptr)) {
    std::memset(&presentParameters_, 0, sizeof(presentParameters_));
    std::memset(&caps_, 0, sizeof(caps_));
    std::memset(&backBufferDescription_, 0, sizeof(backBufferDescription_));
    std::memset(&savedPlacement_, 0, sizeof(savedPlacement_));
}

// After an earlier Destroy, device_ is already null and the cleanup stops at its early return, so
// nothing is released twice.
CDX9RenderClass::~CDX9RenderClass() {
    ReleaseAssets();
    Cleanup3DEnvironment();
}

bool CDX9RenderClass::Destroy() {
    ReleaseAssets();
    Cleanup3DEnvironment();
    return true;
}

// Adds no reference: the caller's references pass to the renderer. The bookkeeping gets a null
// pointer, not an adapter around a null device, when there is no device.
void CDX9RenderClass::UseDevice(IDirect3D9* d3d, IDirect3DDevice9* device) {
    d3d_ = d3d;
    device_ = device;
    stateDevice_.SetDevice(device);
    states_.SetDevice(device ? &stateDevice_ : nullptr);
}

// The listed objects go first, while the device still exists. Both ready flags drop even when
// there is no device.
void CDX9RenderClass::Cleanup3DEnvironment() {
    environmentInitialised_ = false;
    ready_ = false;
    if (!device_) return;
    DestroyAllTextures();
    DestroyAllVertexBuffers();
    DestroyAllFonts();
    InvalidateDeviceObjects();
    FreeDeviceObjects();
    // UseDevice clears both members, so these copies keep the pointers for the releases. Detaching
    // first means that nothing reaches the device through the bookkeeping while it is released.
    IDirect3D9* d3d = d3d_;
    IDirect3DDevice9* device = device_;
    UseDevice(nullptr, nullptr);
    device->Release();
    if (d3d) d3d->Release();
}

bool CDX9RenderClass::InitDeviceObjects() { return RestoreDeviceObjects(); }

bool CDX9RenderClass::InvalidateDeviceObjects() { return true; }

// Textures come before fonts because the default font redraws its page into a texture that must
// already be rebuilt.
bool CDX9RenderClass::RestoreDeviceObjects() {
    RestoreRenderStates();
    RestoreAllVertexBuffers();
    RestoreAllTextures();
    RestoreAllFonts();
    return true;
}

bool CDX9RenderClass::FreeDeviceObjects() { return true; }

// Accepts every device by answering 0, which is S_OK; a derived class can override it to refuse
// some.
HRESULT CDX9RenderClass::CheckDeviceSupport(const D3DCAPS9* caps, u32 behaviourFlags, D3DFORMAT displayFormat) {
    return 0;
}

bool CDX9RenderClass::SetState(RenderState state, u32 value, u32 stage) { return states_.SetState(state, value, stage); }

HRESULT CDX9RenderClass::SetTransform(TransformType type, const matrix4* matrix) {
    return states_.SetTransform(type, matrix);
}

// Needs a device, since the clipping uses the current back buffer size; a null viewport is refused
// too.
bool CDX9RenderClass::SetViewport(const RenderViewport* viewport) {
    if (!viewport || !device_) return false;
    stateDevice_.SetViewport(ClipViewport(*viewport, backBufferWidth_, backBufferHeight_));
    return true;
}

void CDX9RenderClass::Clear(bool target, bool depth) {
    states_.Clear(target, depth, useDepthBuffer_, minimumStencilBits_);
}

bool CDX9RenderClass::SetLight(int index, const RenderLight* light) { return states_.SetLight(index, light); }

bool CDX9RenderClass::SetMaterial(const RenderMaterial* material) { return states_.SetMaterial(material); }

IVertexBuffer* CDX9RenderClass::CreateVertexBuffer(u32 vertexFormat) { return CreateVertexBuffer(0, vertexFormat); }

IVertexBuffer* CDX9RenderClass::CreateVertexBuffer(int triangles, u32 vertexFormat) {
    if (!device_) {
        Log("CD3DViewer::CreateVertexBuffer: no Device");
        return nullptr;
    }
    CDX9VertexBuffer* buffer = new (std::nothrow) CDX9VertexBuffer(*this);
    if (!buffer) return nullptr;
    if (!buffer->Create(triangles, vertexFormat)) {
        delete buffer;
        return nullptr;
    }
    // Listed only once Create has succeeded, so a failed buffer can be deleted above without
    // leaving a stale entry. Listing lets the restore and cleanup passes reach it.
    RegisterVertexBuffer(buffer);
    return buffer;
}

IVertexBuffer* CDX9RenderClass::CreateVertexBufferFromMesh(const CMesh* mesh, u32 vertexFormat) {
    if (!mesh) {
        Log("CD3DViewer::CreateVertexBuffer: no mesh");
        return nullptr;
    }
    // The buffer is sized by the mesh's triangle count; 12 triangles ask for room for 12. A failed
    // creation comes back as null, unfilled.
    IVertexBuffer* buffer = CreateVertexBuffer(static_cast<int>(mesh->triangles.size()), vertexFormat);
    if (buffer) buffer->FillFromMesh(mesh);
    return buffer;
}

// Unlisting comes before the delete, so a second call with the same pointer finds no entry and
// returns before touching the freed object.
void CDX9RenderClass::DestroyVertexBuffer(IVertexBuffer* buffer) {
    // Only buffers of this renderer's list: anything else was never ours, or is gone.
    if (!buffer || !UnlistVertexBuffer(buffer)) return;
    buffer->Invalidate();
    delete buffer;
}

bool CDX9RenderClass::RenderVertexBuffer(IVertexBuffer* buffer, int first, int count) {
    if (!device_ || !ready_ || !buffer) return false;
    // The cast checks the class, not the list, so an unlisted buffer such as RenderMesh's local
    // one can still be drawn.
    CDX9VertexBuffer* own = dynamic_cast<CDX9VertexBuffer*>(buffer);
    if (!own) {
        Log("CDX9RenderClass::RenderVertexBuffer not a buffer of this renderer");
        return false;
    }
    return own->Display(first, count);
}

// Builds, fills and draws a temporary buffer on each call, so a mesh drawn often is cheaper
// through CreateVertexBufferFromMesh. The local buffer is never registered, so no list keeps a
// pointer to it after the return.
bool CDX9RenderClass::RenderMesh(const CMesh* mesh) {
    if (!device_ || !mesh) return false;
    CDX9VertexBuffer buffer(*this);
    if (!buffer.Create(static_cast<int>(mesh->triangles.size()), kLitVertex)) return false;
    buffer.FillFromMesh(mesh);
    return RenderVertexBuffer(&buffer, 0, 0);
}
