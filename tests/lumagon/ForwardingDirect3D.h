/*
 * Lets a test stand between the renderer and Direct3D 9 without changing what either sees.
 * CForwardingDirect3D::CreateDevice has the real object make a device and hands it to a wrapper
 * function, whose answer the caller gets instead; that answer can be a class derived from
 * CForwardingDevice. Each watched device call then builds a CallWatch, runs on the real device and
 * returns its result unchanged, with the two hooks called around it. Both classes keep their own
 * reference count, starting at one, and hold a single reference to the real object until that
 * count reaches zero. Textures, buffers, surfaces and other objects the device makes are not
 * wrapped, so their pointers can go straight back into the real device.
 */
#pragma once
// Direct3D 9 objects that pass every call on to a real one: a device whose calls a
// derived class can watch (each bracketed by OnCallStart and OnCallEnd with the method's
// name), and a Direct3D object whose devices are handed to a wrapper as they are made.
// The methods follow d3d9.h's order and parameter names.
#include "quellax/lumagon/win32/Direct3D.h"
#include <functional>

// A derived class overrides OnCallStart and OnCallEnd and sets watching_ to see the calls. Apart
// from QueryInterface, AddRef and Release, each interface method has the same shape: a CallWatch
// with the method's own name, then the same call on inner_. A new method has to keep that shape,
// or its calls go unseen.
class CForwardingDevice : public IDirect3DDevice9 {
public:
    // Takes over one reference to inner, released with the last reference to this.
    explicit CForwardingDevice(IDirect3DDevice9* inner) : inner_(inner) {}
    // Virtual because Release deletes through this class, and a derived class must be destroyed
    // whole. It gives back the one reference taken over by the constructor, however many
    // references callers held on the wrapper.
    virtual ~CForwardingDevice() {
        if (inner_) inner_->Release();
    }
    // A copy would hold the same inner_ without a reference of its own, and the two destructors
    // would release it twice.
    CForwardingDevice(const CForwardingDevice&) = delete;
    CForwardingDevice& operator=(const CForwardingDevice&) = delete;

    // Lends the pointer without adding a reference, so the caller must not release it. Calls made
    // through it reach the real device directly and never reach the hooks, which makes it the way
    // for a hook to use the device.
    IDirect3DDevice9* Inner() const { return inner_; }

    // Answers the real device's interfaces: nothing the renderer asks for by identifier
    // needs to pass through here.
    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override {
        // The reference that comes with the answered pointer is counted by the real object, so it
        // has to be released through that pointer and leaves references_ as it is. Calls made
        // through that pointer are not watched.
        return inner_->QueryInterface(riid, ppvObject);
    }
    // Counts on the wrapper alone; the real device keeps the single reference it was wrapped with.
    // The count is a plain integer, so references must be added and released by one thread at a
    // time.
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    // Not bracketed by a CallWatch: the last release destroys the object, and the watch would then
    // call OnCallEnd on a device that is gone.
    STDMETHOD_(ULONG, Release)() override {
        // The new count is kept in a local because references_ no longer exists after the delete
        // below.
        const ULONG left = --references_;
        // Requires that the wrapper was made with new; one on the stack or inside another object
        // must never drop to zero references. The destructor releases the real device in turn.
        if (left == 0) delete this;
        return left;
    }
    STDMETHOD_(HRESULT, TestCooperativeLevel)() override {
        // The watch must be a named local. An unnamed temporary would end at its semicolon, and
        // OnCallEnd would run before the real call instead of after it.
        const CallWatch watch(*this, "TestCooperativeLevel");
        // The result is computed before the locals are destroyed, so OnCallEnd runs after the real
        // call has finished and before the caller gets the value. A lost device is reported to the
        // caller exactly as the real device reports it.
        return inner_->TestCooperativeLevel();
    }
    STDMETHOD_(UINT, GetAvailableTextureMem)() override {
        const CallWatch watch(*this, "GetAvailableTextureMem");
        return inner_->GetAvailableTextureMem();
    }
    STDMETHOD_(HRESULT, EvictManagedResources)() override {
        const CallWatch watch(*this, "EvictManagedResources");
        return inner_->EvictManagedResources();
    }
    // Answers the real device's own Direct3D object, not a CForwardingDirect3D the device may have
    // come through. A device made from this pointer is therefore not wrapped.
    STDMETHOD_(HRESULT, GetDirect3D)(IDirect3D9** ppD3D9) override {
        const CallWatch watch(*this, "GetDirect3D");
        return inner_->GetDirect3D(ppD3D9);
    }
    STDMETHOD_(HRESULT, GetDeviceCaps)(D3DCAPS9* pCaps) override {
        const CallWatch watch(*this, "GetDeviceCaps");
        return inner_->GetDeviceCaps(pCaps);
    }
    STDMETHOD_(HRESULT, GetDisplayMode)(UINT iSwapChain, D3DDISPLAYMODE* pMode) override {
        const CallWatch watch(*this, "GetDisplayMode");
        return inner_->GetDisplayMode(iSwapChain, pMode);
    }
    STDMETHOD_(HRESULT, GetCreationParameters)(D3DDEVICE_CREATION_PARAMETERS *pParameters) override {
        const CallWatch watch(*this, "GetCreationParameters");
        return inner_->GetCreationParameters(pParameters);
    }
    // The cursor surface can be passed on as it is because surfaces are never wrapped here. The
    // same holds for each resource pointer the methods below take.
    STDMETHOD_(HRESULT, SetCursorProperties)(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override {
        const CallWatch watch(*this, "SetCursorProperties");
        return inner_->SetCursorProperties(XHotSpot, YHotSpot, pCursorBitmap);
    }
    STDMETHOD_(void, SetCursorPosition)(int X, int Y, DWORD Flags) override {
        const CallWatch watch(*this, "SetCursorPosition");
        // With nothing to return, the watch still ends after this call, at the closing brace.
        inner_->SetCursorPosition(X, Y, Flags);
    }
    STDMETHOD_(WINBOOL, ShowCursor)(WINBOOL bShow) override {
        const CallWatch watch(*this, "ShowCursor");
        return inner_->ShowCursor(bShow);
    }
    // The new swap chain is the real one. Presenting through it goes past this class, so the hooks
    // see the creation but not its later Present calls.
    STDMETHOD_(HRESULT, CreateAdditionalSwapChain)(D3DPRESENT_PARAMETERS* pPresentationParameters,
                                                   IDirect3DSwapChain9** pSwapChain) override {
        const CallWatch watch(*this, "CreateAdditionalSwapChain");
        return inner_->CreateAdditionalSwapChain(pPresentationParameters, pSwapChain);
    }
    STDMETHOD_(HRESULT, GetSwapChain)(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override {
        const CallWatch watch(*this, "GetSwapChain");
        // As with an additional swap chain, what the caller does with the answered object is not
        // reported to the hooks.
        return inner_->GetSwapChain(iSwapChain, pSwapChain);
    }
    STDMETHOD_(UINT, GetNumberOfSwapChains)() override {
        const CallWatch watch(*this, "GetNumberOfSwapChains");
        return inner_->GetNumberOfSwapChains();
    }
    // Device resources in the default pool have to be released before a reset can succeed. The
    // wrapper holds none, only the device itself, so it never stands in the way. The parameters go
    // on by pointer, so what the runtime writes into them reaches the caller.
    STDMETHOD_(HRESULT, Reset)(D3DPRESENT_PARAMETERS* pPresentationParameters) override {
        const CallWatch watch(*this, "Reset");
        return inner_->Reset(pPresentationParameters);
    }
    STDMETHOD_(HRESULT, Present)(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override,
                                 const RGNDATA *dirty_region) override {
        // The bracket spans the whole real call. A hook that measures time therefore also counts
        // any wait inside it, such as one for the vertical blank.
        const CallWatch watch(*this, "Present");
        return inner_->Present(src_rect, dst_rect, dst_window_override, dirty_region);
    }
    STDMETHOD_(HRESULT, GetBackBuffer)(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                                       IDirect3DSurface9** ppBackBuffer) override {
        const CallWatch watch(*this, "GetBackBuffer");
        // The answered surface comes with a reference that belongs to the caller. The wrapper
        // neither adds nor drops one, so the caller releases it as it would without the wrapper.
        return inner_->GetBackBuffer(iSwapChain, iBackBuffer, Type, ppBackBuffer);
    }
    STDMETHOD_(HRESULT, GetRasterStatus)(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override {
        const CallWatch watch(*this, "GetRasterStatus");
        return inner_->GetRasterStatus(iSwapChain, pRasterStatus);
    }
    STDMETHOD_(HRESULT, SetDialogBoxMode)(WINBOOL bEnableDialogs) override {
        const CallWatch watch(*this, "SetDialogBoxMode");
        return inner_->SetDialogBoxMode(bEnableDialogs);
    }
    STDMETHOD_(void, SetGammaRamp)(UINT swapchain_idx, DWORD flags, const D3DGAMMARAMP *ramp) override {
        const CallWatch watch(*this, "SetGammaRamp");
        inner_->SetGammaRamp(swapchain_idx, flags, ramp);
    }
    STDMETHOD_(void, GetGammaRamp)(UINT iSwapChain, D3DGAMMARAMP* pRamp) override {
        const CallWatch watch(*this, "GetGammaRamp");
        inner_->GetGammaRamp(iSwapChain, pRamp);
    }
    // The caller gets the real texture. Creating it is reported once, while locking, filling and
    // releasing it happen on the texture itself and never reach the hooks.
    STDMETHOD_(HRESULT, CreateTexture)(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                                       D3DPOOL Pool, IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateTexture");
        // On failure the result and whatever the real device left in ppTexture pass through
        // unchanged; nothing is retried or logged here.
        return inner_->CreateTexture(Width, Height, Levels, Usage, Format, Pool, ppTexture, pSharedHandle);
    }
    STDMETHOD_(HRESULT, CreateVolumeTexture)(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage,
                                             D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture,
                                             HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateVolumeTexture");
        return inner_->CreateVolumeTexture(Width, Height, Depth, Levels, Usage, Format, Pool, ppVolumeTexture,
                                           pSharedHandle);
    }
    STDMETHOD_(HRESULT, CreateCubeTexture)(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                           IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateCubeTexture");
        return inner_->CreateCubeTexture(EdgeLength, Levels, Usage, Format, Pool, ppCubeTexture, pSharedHandle);
    }
    // As with textures, the buffer is the real one, so its Lock and Unlock are not seen. A hook
    // that counts uploads can count creations and draws here, but not the writes between them.
    STDMETHOD_(HRESULT, CreateVertexBuffer)(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                                            IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateVertexBuffer");
        return inner_->CreateVertexBuffer(Length, Usage, FVF, Pool, ppVertexBuffer, pSharedHandle);
    }
    STDMETHOD_(HRESULT, CreateIndexBuffer)(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                                           IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateIndexBuffer");
        return inner_->CreateIndexBuffer(Length, Usage, Format, Pool, ppIndexBuffer, pSharedHandle);
    }
    // MultisampleQuality and Lockable stand next to each other and both are integer types, so
    // swapping them would compile without an error. Keep the order of the arguments when changing
    // this call.
    STDMETHOD_(HRESULT, CreateRenderTarget)(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample,
                                            DWORD MultisampleQuality, WINBOOL Lockable, IDirect3DSurface9** ppSurface,
                                            HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateRenderTarget");
        return inner_->CreateRenderTarget(Width, Height, Format, MultiSample, MultisampleQuality, Lockable, ppSurface,
                                          pSharedHandle);
    }
    // Takes Discard in the place where CreateRenderTarget takes Lockable. The two calls look alike
    // and both flags are WINBOOL, so one must not be copied from the other without changing it.
    STDMETHOD_(HRESULT, CreateDepthStencilSurface)(UINT Width, UINT Height, D3DFORMAT Format,
                                                   D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality,
                                                   WINBOOL Discard, IDirect3DSurface9** ppSurface,
                                                   HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateDepthStencilSurface");
        return inner_->CreateDepthStencilSurface(Width, Height, Format, MultiSample, MultisampleQuality, Discard,
                                                 ppSurface, pSharedHandle);
    }
    // A null rectangle or point has a meaning of its own in Direct3D, the whole surface or its
    // origin. The pointers are therefore passed on unread, and no defaults are filled in.
    STDMETHOD_(HRESULT, UpdateSurface)(IDirect3DSurface9 *src_surface, const RECT *src_rect,
                                       IDirect3DSurface9 *dst_surface, const POINT *dst_point) override {
        const CallWatch watch(*this, "UpdateSurface");
        return inner_->UpdateSurface(src_surface, src_rect, dst_surface, dst_point);
    }
    STDMETHOD_(HRESULT, UpdateTexture)(IDirect3DBaseTexture9* pSourceTexture,
                                       IDirect3DBaseTexture9* pDestinationTexture) override {
        const CallWatch watch(*this, "UpdateTexture");
        return inner_->UpdateTexture(pSourceTexture, pDestinationTexture);
    }
    // Copying a render target back to system memory can make the processor wait for the graphics
    // card. That wait falls between the two hooks and is counted with this method, not with the
    // draws that caused it.
    STDMETHOD_(HRESULT, GetRenderTargetData)(IDirect3DSurface9* pRenderTarget,
                                             IDirect3DSurface9* pDestSurface) override {
        const CallWatch watch(*this, "GetRenderTargetData");
        return inner_->GetRenderTargetData(pRenderTarget, pDestSurface);
    }
    STDMETHOD_(HRESULT, GetFrontBufferData)(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override {
        const CallWatch watch(*this, "GetFrontBufferData");
        return inner_->GetFrontBufferData(iSwapChain, pDestSurface);
    }
    STDMETHOD_(HRESULT, StretchRect)(IDirect3DSurface9 *src_surface, const RECT *src_rect,
                                     IDirect3DSurface9 *dst_surface, const RECT *dst_rect,
                                     D3DTEXTUREFILTERTYPE filter) override {
        const CallWatch watch(*this, "StretchRect");
        // The source and destination rectangles have the same type, and so do the surfaces; the
        // call would compile with them swapped and copy the wrong way.
        return inner_->StretchRect(src_surface, src_rect, dst_surface, dst_rect, filter);
    }
    STDMETHOD_(HRESULT, ColorFill)(IDirect3DSurface9 *surface, const RECT *rect, D3DCOLOR color) override {
        const CallWatch watch(*this, "ColorFill");
        return inner_->ColorFill(surface, rect, color);
    }
    STDMETHOD_(HRESULT, CreateOffscreenPlainSurface)(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                                     IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override {
        const CallWatch watch(*this, "CreateOffscreenPlainSurface");
        return inner_->CreateOffscreenPlainSurface(Width, Height, Format, Pool, ppSurface, pSharedHandle);
    }
    // Index 0 with a null surface is refused by the real device, while a null surface at a higher
    // index switches that target off. Neither case is singled out here, so the caller sees the
    // same result as without the wrapper.
    STDMETHOD_(HRESULT, SetRenderTarget)(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override {
        const CallWatch watch(*this, "SetRenderTarget");
        return inner_->SetRenderTarget(RenderTargetIndex, pRenderTarget);
    }
    STDMETHOD_(HRESULT, GetRenderTarget)(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override {
        const CallWatch watch(*this, "GetRenderTarget");
        return inner_->GetRenderTarget(RenderTargetIndex, ppRenderTarget);
    }
    // Null takes the depth buffer away and is a valid argument, so it is not tested for.
    STDMETHOD_(HRESULT, SetDepthStencilSurface)(IDirect3DSurface9* pNewZStencil) override {
        const CallWatch watch(*this, "SetDepthStencilSurface");
        return inner_->SetDepthStencilSurface(pNewZStencil);
    }
    STDMETHOD_(HRESULT, GetDepthStencilSurface)(IDirect3DSurface9** ppZStencilSurface) override {
        const CallWatch watch(*this, "GetDepthStencilSurface");
        return inner_->GetDepthStencilSurface(ppZStencilSurface);
    }
    // No scene state is kept here. A BeginScene without a matching EndScene is noticed by the real
    // device alone, and its error code comes back to the caller.
    STDMETHOD_(HRESULT, BeginScene)() override {
        const CallWatch watch(*this, "BeginScene");
        return inner_->BeginScene();
    }
    STDMETHOD_(HRESULT, EndScene)() override {
        const CallWatch watch(*this, "EndScene");
        return inner_->EndScene();
    }
    // With a count of zero and null rectangles the real device clears the whole viewport. The
    // wrapper leaves both as given and does not read the rectangles.
    STDMETHOD_(HRESULT, Clear)(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z,
                               DWORD stencil) override {
        const CallWatch watch(*this, "Clear");
        return inner_->Clear(rect_count, rects, flags, color, z, stencil);
    }
    STDMETHOD_(HRESULT, SetTransform)(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override {
        const CallWatch watch(*this, "SetTransform");
        return inner_->SetTransform(state, matrix);
    }
    STDMETHOD_(HRESULT, GetTransform)(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override {
        const CallWatch watch(*this, "GetTransform");
        return inner_->GetTransform(State, pMatrix);
    }
    // The real device multiplies the matrix it has stored. The wrapper keeps no copy of any
    // transform, so there is nothing here that could get out of step with it.
    STDMETHOD_(HRESULT, MultiplyTransform)(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override {
        const CallWatch watch(*this, "MultiplyTransform");
        return inner_->MultiplyTransform(state, matrix);
    }
    STDMETHOD_(HRESULT, SetViewport)(const D3DVIEWPORT9 *viewport) override {
        const CallWatch watch(*this, "SetViewport");
        // The structure is read during the call and no pointer to it is kept, so the caller may
        // reuse it at once. This also goes for the matrices, materials and lights passed on around
        // here.
        return inner_->SetViewport(viewport);
    }
    STDMETHOD_(HRESULT, GetViewport)(D3DVIEWPORT9* pViewport) override {
        const CallWatch watch(*this, "GetViewport");
        return inner_->GetViewport(pViewport);
    }
    STDMETHOD_(HRESULT, SetMaterial)(const D3DMATERIAL9 *material) override {
        const CallWatch watch(*this, "SetMaterial");
        return inner_->SetMaterial(material);
    }
    STDMETHOD_(HRESULT, GetMaterial)(D3DMATERIAL9* pMaterial) override {
        const CallWatch watch(*this, "GetMaterial");
        return inner_->GetMaterial(pMaterial);
    }
    STDMETHOD_(HRESULT, SetLight)(DWORD index, const D3DLIGHT9 *light) override {
        const CallWatch watch(*this, "SetLight");
        return inner_->SetLight(index, light);
    }
    STDMETHOD_(HRESULT, GetLight)(DWORD Index, D3DLIGHT9* a1) override {
        const CallWatch watch(*this, "GetLight");
        return inner_->GetLight(Index, a1);
    }
    // Light indices are not checked or remembered. Lights set and switched on here exist in the
    // real device alone.
    STDMETHOD_(HRESULT, LightEnable)(DWORD Index, WINBOOL Enable) override {
        const CallWatch watch(*this, "LightEnable");
        return inner_->LightEnable(Index, Enable);
    }
    STDMETHOD_(HRESULT, GetLightEnable)(DWORD Index, WINBOOL* pEnable) override {
        const CallWatch watch(*this, "GetLightEnable");
        return inner_->GetLightEnable(Index, pEnable);
    }
    STDMETHOD_(HRESULT, SetClipPlane)(DWORD index, const float *plane) override {
        const CallWatch watch(*this, "SetClipPlane");
        return inner_->SetClipPlane(index, plane);
    }
    STDMETHOD_(HRESULT, GetClipPlane)(DWORD Index, float* pPlane) override {
        const CallWatch watch(*this, "GetClipPlane");
        return inner_->GetClipPlane(Index, pPlane);
    }
    // Each call is passed on, even if it sets the value the state already has. A hook can thus
    // count redundant changes, and leaving them out here would alter what is being measured.
    STDMETHOD_(HRESULT, SetRenderState)(D3DRENDERSTATETYPE State, DWORD Value) override {
        const CallWatch watch(*this, "SetRenderState");
        return inner_->SetRenderState(State, Value);
    }
    // Asks the real device instead of a record of earlier SetRenderState calls, so the answer is
    // also right after a state block or a reset has changed the states.
    STDMETHOD_(HRESULT, GetRenderState)(D3DRENDERSTATETYPE State, DWORD* pValue) override {
        const CallWatch watch(*this, "GetRenderState");
        return inner_->GetRenderState(State, pValue);
    }
    // The state block is the real one. Applying it changes many states at once without a single
    // SetRenderState or SetTexture call here, so a hook that counts state changes does not see
    // those.
    STDMETHOD_(HRESULT, CreateStateBlock)(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override {
        const CallWatch watch(*this, "CreateStateBlock");
        return inner_->CreateStateBlock(Type, ppSB);
    }
    // Until EndStateBlock, the real device records state calls instead of applying them. They
    // still pass through this class, so the hooks report them like any other call.
    STDMETHOD_(HRESULT, BeginStateBlock)() override {
        const CallWatch watch(*this, "BeginStateBlock");
        return inner_->BeginStateBlock();
    }
    STDMETHOD_(HRESULT, EndStateBlock)(IDirect3DStateBlock9** ppSB) override {
        const CallWatch watch(*this, "EndStateBlock");
        return inner_->EndStateBlock(ppSB);
    }
    STDMETHOD_(HRESULT, SetClipStatus)(const D3DCLIPSTATUS9 *clip_status) override {
        const CallWatch watch(*this, "SetClipStatus");
        return inner_->SetClipStatus(clip_status);
    }
    STDMETHOD_(HRESULT, GetClipStatus)(D3DCLIPSTATUS9* pClipStatus) override {
        const CallWatch watch(*this, "GetClipStatus");
        return inner_->GetClipStatus(pClipStatus);
    }
    // The answered texture carries an added reference, which the caller has to release. It is the
    // same pointer that went into SetTexture, as nothing is wrapped on the way in or out.
    STDMETHOD_(HRESULT, GetTexture)(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override {
        const CallWatch watch(*this, "GetTexture");
        return inner_->GetTexture(Stage, ppTexture);
    }
    // A null texture empties the stage. The wrapper takes no reference to the texture, so it never
    // prolongs the life of one the renderer has let go.
    STDMETHOD_(HRESULT, SetTexture)(DWORD Stage, IDirect3DBaseTexture9* pTexture) override {
        const CallWatch watch(*this, "SetTexture");
        return inner_->SetTexture(Stage, pTexture);
    }
    STDMETHOD_(HRESULT, GetTextureStageState)(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override {
        const CallWatch watch(*this, "GetTextureStageState");
        return inner_->GetTextureStageState(Stage, Type, pValue);
    }
    // Stage and Value are both DWORD with the state type between them, and SetSamplerState below
    // has the same layout with another enumeration. The enumeration types keep the two calls from
    // being mixed up at compile time.
    STDMETHOD_(HRESULT, SetTextureStageState)(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override {
        const CallWatch watch(*this, "SetTextureStageState");
        return inner_->SetTextureStageState(Stage, Type, Value);
    }
    STDMETHOD_(HRESULT, GetSamplerState)(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override {
        const CallWatch watch(*this, "GetSamplerState");
        return inner_->GetSamplerState(Sampler, Type, pValue);
    }
    STDMETHOD_(HRESULT, SetSamplerState)(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override {
        const CallWatch watch(*this, "SetSamplerState");
        return inner_->SetSamplerState(Sampler, Type, Value);
    }
    // The real device judges the states set so far, and those reached it in their original order
    // because each call was passed on at once. Queueing calls here would change what it judges.
    STDMETHOD_(HRESULT, ValidateDevice)(DWORD* pNumPasses) override {
        const CallWatch watch(*this, "ValidateDevice");
        return inner_->ValidateDevice(pNumPasses);
    }
    STDMETHOD_(HRESULT, SetPaletteEntries)(UINT palette_idx, const PALETTEENTRY *entries) override {
        const CallWatch watch(*this, "SetPaletteEntries");
        return inner_->SetPaletteEntries(palette_idx, entries);
    }
    STDMETHOD_(HRESULT, GetPaletteEntries)(UINT PaletteNumber, PALETTEENTRY* pEntries) override {
        const CallWatch watch(*this, "GetPaletteEntries");
        return inner_->GetPaletteEntries(PaletteNumber, pEntries);
    }
    STDMETHOD_(HRESULT, SetCurrentTexturePalette)(UINT PaletteNumber) override {
        const CallWatch watch(*this, "SetCurrentTexturePalette");
        return inner_->SetCurrentTexturePalette(PaletteNumber);
    }
    STDMETHOD_(HRESULT, GetCurrentTexturePalette)(UINT *PaletteNumber) override {
        const CallWatch watch(*this, "GetCurrentTexturePalette");
        return inner_->GetCurrentTexturePalette(PaletteNumber);
    }
    STDMETHOD_(HRESULT, SetScissorRect)(const RECT *rect) override {
        const CallWatch watch(*this, "SetScissorRect");
        return inner_->SetScissorRect(rect);
    }
    STDMETHOD_(HRESULT, GetScissorRect)(RECT* pRect) override {
        const CallWatch watch(*this, "GetScissorRect");
        return inner_->GetScissorRect(pRect);
    }
    STDMETHOD_(HRESULT, SetSoftwareVertexProcessing)(WINBOOL bSoftware) override {
        const CallWatch watch(*this, "SetSoftwareVertexProcessing");
        return inner_->SetSoftwareVertexProcessing(bSoftware);
    }
    STDMETHOD_(WINBOOL, GetSoftwareVertexProcessing)() override {
        // For getters with a plain value, as here and in GetNPatchMode, there is no error code:
        // the value itself is what comes back.
        const CallWatch watch(*this, "GetSoftwareVertexProcessing");
        return inner_->GetSoftwareVertexProcessing();
    }
    STDMETHOD_(HRESULT, SetNPatchMode)(float nSegments) override {
        const CallWatch watch(*this, "SetNPatchMode");
        return inner_->SetNPatchMode(nSegments);
    }
    STDMETHOD_(float, GetNPatchMode)() override {
        const CallWatch watch(*this, "GetNPatchMode");
        return inner_->GetNPatchMode();
    }
    // PrimitiveCount counts primitives, not vertices: for a triangle list, 2 means six vertices
    // from StartVertex on. A hook is told the name only, so a derived class that needs these
    // numbers has to override the method itself.
    STDMETHOD_(HRESULT, DrawPrimitive)(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override {
        const CallWatch watch(*this, "DrawPrimitive");
        return inner_->DrawPrimitive(PrimitiveType, StartVertex, PrimitiveCount);
    }
    // BaseVertexIndex is signed and is added to each index, while startIndex is a position in the
    // index buffer. The integer arguments convert to each other silently, so only their order
    // keeps them apart.
    STDMETHOD_(HRESULT, DrawIndexedPrimitive)(D3DPRIMITIVETYPE a0, INT BaseVertexIndex, UINT MinVertexIndex,
                                              UINT NumVertices, UINT startIndex, UINT primCount) override {
        const CallWatch watch(*this, "DrawIndexedPrimitive");
        return inner_->DrawIndexedPrimitive(a0, BaseVertexIndex, MinVertexIndex, NumVertices, startIndex, primCount);
    }
    // The vertices come from the caller's memory and are read before the real call returns. The
    // wrapper makes no copy, so the memory need not outlive this call.
    STDMETHOD_(HRESULT, DrawPrimitiveUP)(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data,
                                         UINT stride) override {
        const CallWatch watch(*this, "DrawPrimitiveUP");
        return inner_->DrawPrimitiveUP(primitive_type, primitive_count, data, stride);
    }
    // Indices and vertices are both passed as const void pointers, so the compiler cannot tell
    // them apart. index_data goes with index_format, and data goes with stride.
    STDMETHOD_(HRESULT, DrawIndexedPrimitiveUP)(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count,
                                                UINT primitive_count, const void *index_data, D3DFORMAT index_format,
                                                const void *data, UINT stride) override {
        const CallWatch watch(*this, "DrawIndexedPrimitiveUP");
        return inner_->DrawIndexedPrimitiveUP(primitive_type, min_vertex_idx, vertex_count, primitive_count, index_data,
                                              index_format, data, stride);
    }
    STDMETHOD_(HRESULT, ProcessVertices)(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount,
                                         IDirect3DVertexBuffer9* pDestBuffer, IDirect3DVertexDeclaration9* pVertexDecl,
                                         DWORD Flags) override {
        const CallWatch watch(*this, "ProcessVertices");
        return inner_->ProcessVertices(SrcStartIndex, DestIndex, VertexCount, pDestBuffer, pVertexDecl, Flags);
    }
    // The element array has no length argument; it ends with an end marker that the real device
    // looks for. The array is passed on unread.
    STDMETHOD_(HRESULT, CreateVertexDeclaration)(const D3DVERTEXELEMENT9 *elements,
                                                 IDirect3DVertexDeclaration9 **declaration) override {
        const CallWatch watch(*this, "CreateVertexDeclaration");
        return inner_->CreateVertexDeclaration(elements, declaration);
    }
    STDMETHOD_(HRESULT, SetVertexDeclaration)(IDirect3DVertexDeclaration9* pDecl) override {
        const CallWatch watch(*this, "SetVertexDeclaration");
        return inner_->SetVertexDeclaration(pDecl);
    }
    STDMETHOD_(HRESULT, GetVertexDeclaration)(IDirect3DVertexDeclaration9** ppDecl) override {
        const CallWatch watch(*this, "GetVertexDeclaration");
        return inner_->GetVertexDeclaration(ppDecl);
    }
    // Setting a vertex format also replaces the vertex declaration in the real device, and
    // SetVertexDeclaration the format. Since neither is stored here, the two getters stay in
    // agreement with the device.
    STDMETHOD_(HRESULT, SetFVF)(DWORD FVF) override {
        const CallWatch watch(*this, "SetFVF");
        return inner_->SetFVF(FVF);
    }
    STDMETHOD_(HRESULT, GetFVF)(DWORD* pFVF) override {
        const CallWatch watch(*this, "GetFVF");
        return inner_->GetFVF(pFVF);
    }
    // The shader code carries its own end, so no size is passed. The answered shader is the real
    // one and can go straight into SetVertexShader.
    STDMETHOD_(HRESULT, CreateVertexShader)(const DWORD *byte_code, IDirect3DVertexShader9 **shader) override {
        const CallWatch watch(*this, "CreateVertexShader");
        return inner_->CreateVertexShader(byte_code, shader);
    }
    // Null returns the device to the fixed vertex pipeline, so it is an ordinary argument and
    // passed on like a shader.
    STDMETHOD_(HRESULT, SetVertexShader)(IDirect3DVertexShader9* pShader) override {
        const CallWatch watch(*this, "SetVertexShader");
        return inner_->SetVertexShader(pShader);
    }
    STDMETHOD_(HRESULT, GetVertexShader)(IDirect3DVertexShader9** ppShader) override {
        const CallWatch watch(*this, "GetVertexShader");
        return inner_->GetVertexShader(ppShader);
    }
    // count is in registers of four floats: a count of 2 means that data must hold 2 x 4 = 8
    // floats. The wrapper does not read them and cannot notice an array that is too short.
    STDMETHOD_(HRESULT, SetVertexShaderConstantF)(UINT reg_idx, const float *data, UINT count) override {
        const CallWatch watch(*this, "SetVertexShaderConstantF");
        return inner_->SetVertexShaderConstantF(reg_idx, data, count);
    }
    // Writes Vector4fCount x 4 floats to the caller's array; the caller has to make room for that
    // many.
    STDMETHOD_(HRESULT, GetVertexShaderConstantF)(UINT StartRegister, float* pConstantData,
                                                  UINT Vector4fCount) override {
        const CallWatch watch(*this, "GetVertexShaderConstantF");
        return inner_->GetVertexShaderConstantF(StartRegister, pConstantData, Vector4fCount);
    }
    // Integer registers also have four parts, so a count of 3 covers 12 ints.
    STDMETHOD_(HRESULT, SetVertexShaderConstantI)(UINT reg_idx, const int *data, UINT count) override {
        const CallWatch watch(*this, "SetVertexShaderConstantI");
        return inner_->SetVertexShaderConstantI(reg_idx, data, count);
    }
    STDMETHOD_(HRESULT, GetVertexShaderConstantI)(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override {
        const CallWatch watch(*this, "GetVertexShaderConstantI");
        return inner_->GetVertexShaderConstantI(StartRegister, pConstantData, Vector4iCount);
    }
    // Boolean registers hold one value each, unlike the float and integer ones: a count of 3 means
    // three WINBOOL values, not twelve.
    STDMETHOD_(HRESULT, SetVertexShaderConstantB)(UINT reg_idx, const WINBOOL *data, UINT count) override {
        const CallWatch watch(*this, "SetVertexShaderConstantB");
        return inner_->SetVertexShaderConstantB(reg_idx, data, count);
    }
    STDMETHOD_(HRESULT, GetVertexShaderConstantB)(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount) override {
        const CallWatch watch(*this, "GetVertexShaderConstantB");
        return inner_->GetVertexShaderConstantB(StartRegister, pConstantData, BoolCount);
    }
    // OffsetInBytes and Stride are both UINT and both in bytes, so a swap would compile and draw
    // from the wrong places. A null buffer unbinds the stream.
    STDMETHOD_(HRESULT, SetStreamSource)(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                                         UINT Stride) override {
        const CallWatch watch(*this, "SetStreamSource");
        return inner_->SetStreamSource(StreamNumber, pStreamData, OffsetInBytes, Stride);
    }
    // Fills three results in one call. The buffer comes with a reference the caller must release;
    // the offset and the stride are plain numbers.
    STDMETHOD_(HRESULT, GetStreamSource)(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* OffsetInBytes,
                                         UINT* pStride) override {
        const CallWatch watch(*this, "GetStreamSource");
        return inner_->GetStreamSource(StreamNumber, ppStreamData, OffsetInBytes, pStride);
    }
    // Divider can carry the flag bits for instancing as well as a count, so it is passed on whole
    // and not checked against a range.
    STDMETHOD_(HRESULT, SetStreamSourceFreq)(UINT StreamNumber, UINT Divider) override {
        const CallWatch watch(*this, "SetStreamSourceFreq");
        return inner_->SetStreamSourceFreq(StreamNumber, Divider);
    }
    STDMETHOD_(HRESULT, GetStreamSourceFreq)(UINT StreamNumber, UINT* Divider) override {
        const CallWatch watch(*this, "GetStreamSourceFreq");
        return inner_->GetStreamSourceFreq(StreamNumber, Divider);
    }
    // The real device takes its own reference to a bound index buffer. The wrapper takes none, so
    // counts seen by the renderer match those without it.
    STDMETHOD_(HRESULT, SetIndices)(IDirect3DIndexBuffer9* pIndexData) override {
        const CallWatch watch(*this, "SetIndices");
        return inner_->SetIndices(pIndexData);
    }
    STDMETHOD_(HRESULT, GetIndices)(IDirect3DIndexBuffer9** ppIndexData) override {
        const CallWatch watch(*this, "GetIndices");
        return inner_->GetIndices(ppIndexData);
    }
    STDMETHOD_(HRESULT, CreatePixelShader)(const DWORD *byte_code, IDirect3DPixelShader9 **shader) override {
        const CallWatch watch(*this, "CreatePixelShader");
        return inner_->CreatePixelShader(byte_code, shader);
    }
    // Null switches back to the fixed texture stages. As with the vertex shader, that is not an
    // error to be caught here.
    STDMETHOD_(HRESULT, SetPixelShader)(IDirect3DPixelShader9* pShader) override {
        const CallWatch watch(*this, "SetPixelShader");
        return inner_->SetPixelShader(pShader);
    }
    STDMETHOD_(HRESULT, GetPixelShader)(IDirect3DPixelShader9** ppShader) override {
        const CallWatch watch(*this, "GetPixelShader");
        return inner_->GetPixelShader(ppShader);
    }
    // Counts four-float registers just like the vertex shader version, but in the pixel shader's
    // own set of registers. The two calls have equal signatures, so only the method name sends the
    // values to the right place.
    STDMETHOD_(HRESULT, SetPixelShaderConstantF)(UINT reg_idx, const float *data, UINT count) override {
        const CallWatch watch(*this, "SetPixelShaderConstantF");
        return inner_->SetPixelShaderConstantF(reg_idx, data, count);
    }
    STDMETHOD_(HRESULT, GetPixelShaderConstantF)(UINT StartRegister, float* pConstantData,
                                                 UINT Vector4fCount) override {
        const CallWatch watch(*this, "GetPixelShaderConstantF");
        return inner_->GetPixelShaderConstantF(StartRegister, pConstantData, Vector4fCount);
    }
    STDMETHOD_(HRESULT, SetPixelShaderConstantI)(UINT reg_idx, const int *data, UINT count) override {
        const CallWatch watch(*this, "SetPixelShaderConstantI");
        return inner_->SetPixelShaderConstantI(reg_idx, data, count);
    }
    STDMETHOD_(HRESULT, GetPixelShaderConstantI)(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override {
        const CallWatch watch(*this, "GetPixelShaderConstantI");
        return inner_->GetPixelShaderConstantI(StartRegister, pConstantData, Vector4iCount);
    }
    // One WINBOOL a register here too, in contrast to the four values a register of the two
    // setters above.
    STDMETHOD_(HRESULT, SetPixelShaderConstantB)(UINT reg_idx, const WINBOOL *data, UINT count) override {
        const CallWatch watch(*this, "SetPixelShaderConstantB");
        return inner_->SetPixelShaderConstantB(reg_idx, data, count);
    }
    STDMETHOD_(HRESULT, GetPixelShaderConstantB)(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount) override {
        const CallWatch watch(*this, "GetPixelShaderConstantB");
        return inner_->GetPixelShaderConstantB(StartRegister, pConstantData, BoolCount);
    }
    // segment_count points to four floats, one for each edge of the patch; DrawTriPatch below
    // reads three. Null pointers are legal for both optional arguments and are left as they are.
    STDMETHOD_(HRESULT, DrawRectPatch)(UINT handle, const float *segment_count,
                                       const D3DRECTPATCH_INFO *patch_info) override {
        const CallWatch watch(*this, "DrawRectPatch");
        return inner_->DrawRectPatch(handle, segment_count, patch_info);
    }
    STDMETHOD_(HRESULT, DrawTriPatch)(UINT handle, const float *segment_count,
                                      const D3DTRIPATCH_INFO *patch_info) override {
        const CallWatch watch(*this, "DrawTriPatch");
        return inner_->DrawTriPatch(handle, segment_count, patch_info);
    }
    // The handle is a number chosen by the caller of the patch methods, not an object, so there is
    // no reference to release here.
    STDMETHOD_(HRESULT, DeletePatch)(UINT Handle) override {
        const CallWatch watch(*this, "DeletePatch");
        return inner_->DeletePatch(Handle);
    }
    // ppQuery may be null to ask whether a query type is supported, so it must not be read here.
    // Issuing the query and fetching its data happen on the real query object and are not watched.
    STDMETHOD_(HRESULT, CreateQuery)(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override {
        const CallWatch watch(*this, "CreateQuery");
        return inner_->CreateQuery(Type, ppQuery);
    }

protected:
    // Gets a string literal, so the pointer may be kept beyond the call. While watching_ is set,
    // an override must not call a bracketed method on this object: that would build another
    // CallWatch and enter this hook again without end. Use Inner() instead.
    virtual void OnCallStart(const char* method) { (void)method; }
    // Called from a destructor, so an override must not let an exception out; that would end the
    // program. It learns the name but not the result of the call. A watched call made inside
    // another would give its start and end between those of the outer one.
    virtual void OnCallEnd(const char* method) { (void)method; }

    // Calls are bracketed only while watching_ is set, so that an unwatched device costs
    // one test a call.
    bool watching_ = false;

private:
    // Ties the pair of hooks to a scope: the constructor reports the start and the destructor the
    // end, on whatever path the method is left. As a nested class it may read the protected
    // watching_ and call the protected hooks.
    class CallWatch {
    public:
        // Whether this call is watched is decided here and kept as a pointer or null. The
        // destructor does not look at watching_ again, so a hook may switch it during a call and
        // starts and ends still come in pairs.
        CallWatch(CForwardingDevice& device, const char* method)
            : device_(device.watching_ ? &device : nullptr), method_(method) {
            // Runs before the real call, because the method builds its watch first. The call is
            // virtual and reaches the derived class's override.
            if (device_) device_->OnCallStart(method_);
        }
        // The device must still exist at this point, so nothing inside a bracketed call may drop
        // the wrapper's last reference.
        ~CallWatch() {
            if (device_) device_->OnCallEnd(method_);
        }

    private:
        // Null for an unwatched call. Not a counted reference: the watch lives no longer than the
        // method call on this device.
        CForwardingDevice* device_;
        const char* method_;
    };

    // Owned through one reference. The forwarding methods use it without a test for null; only the
    // destructor allows for that, so a device that is to be called needs a real one.
    IDirect3DDevice9* inner_;
    // Starts at one for whoever made the wrapper, so a fresh object needs no AddRef. One Release
    // without any AddRef destroys it.
    ULONG references_ = 1;
};

// Changes a single call, CreateDevice; the others pass straight through, without hooks. It is
// given to the renderer in place of the real Direct3D object, so that devices are wrapped before
// the renderer first sees them.
class CForwardingDirect3D : public IDirect3D9 {
public:
    // Answers what stands in for a device the real object made, taking over its reference.
    typedef std::function<IDirect3DDevice9*(IDirect3DDevice9* made)> DeviceWrapper;

    // Takes over one reference to inner.
    CForwardingDirect3D(IDirect3D9* inner, DeviceWrapper wrapDevice) : inner_(inner), wrapDevice_(wrapDevice) {}
    // Devices made earlier do not depend on this object: a wrapped device holds the real device,
    // not the CForwardingDirect3D it came through.
    virtual ~CForwardingDirect3D() {
        if (inner_) inner_->Release();
    }
    // Copying is ruled out for the same reason as in the device: one reference to inner_ cannot be
    // released by two owners.
    CForwardingDirect3D(const CForwardingDirect3D&) = delete;
    CForwardingDirect3D& operator=(const CForwardingDirect3D&) = delete;

    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override {
        // Answers come from the real object. If the caller gets an IDirect3D9 this way, it is the
        // real one, and devices created through it skip wrapDevice_.
        return inner_->QueryInterface(riid, ppvObject);
    }
    STDMETHOD_(ULONG, AddRef)() override { return ++references_; }
    STDMETHOD_(ULONG, Release)() override {
        // Same rules as for the device: the count is saved before the object may delete itself,
        // and the object must have been made with new.
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    STDMETHOD_(HRESULT, CreateDevice)(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags,
                                      D3DPRESENT_PARAMETERS* pPresentationParameters,
                                      struct IDirect3DDevice9** ppReturnedDeviceInterface) override {
        // The real object writes its device to the caller's own pointer first; the wrapper
        // replaces it there afterwards.
        const HRESULT result = inner_->CreateDevice(Adapter, DeviceType, hFocusWindow, BehaviorFlags,
                                                    pPresentationParameters, ppReturnedDeviceInterface);
        // Wraps only a device that was really made. After a failure, or when the caller gave no
        // place for the result, there is nothing to wrap; the test of wrapDevice_ matters because
        // calling an empty std::function throws.
        if (SUCCEEDED(result) && ppReturnedDeviceInterface && *ppReturnedDeviceInterface && wrapDevice_)
            *ppReturnedDeviceInterface = wrapDevice_(*ppReturnedDeviceInterface);
        // The real result is kept, so a success code other than the usual one also reaches the
        // caller.
        return result;
    }
    STDMETHOD_(HRESULT, RegisterSoftwareDevice)(void* pInitializeFunction) override {
        return inner_->RegisterSoftwareDevice(pInitializeFunction);
    }
    STDMETHOD_(UINT, GetAdapterCount)() override {
        return inner_->GetAdapterCount();
    }
    STDMETHOD_(HRESULT, GetAdapterIdentifier)(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override {
        return inner_->GetAdapterIdentifier(Adapter, Flags, pIdentifier);
    }
    STDMETHOD_(UINT, GetAdapterModeCount)(UINT Adapter, D3DFORMAT Format) override {
        return inner_->GetAdapterModeCount(Adapter, Format);
    }
    // Mode runs from 0 to one less than GetAdapterModeCount gives for the same adapter and format.
    // Both calls go to the same real object, so count and modes agree.
    STDMETHOD_(HRESULT, EnumAdapterModes)(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override {
        return inner_->EnumAdapterModes(Adapter, Format, Mode, pMode);
    }
    STDMETHOD_(HRESULT, GetAdapterDisplayMode)(UINT Adapter, D3DDISPLAYMODE* pMode) override {
        return inner_->GetAdapterDisplayMode(Adapter, pMode);
    }
    // Takes the display format before the back buffer format, both of type D3DFORMAT. The answers
    // of this and the following checks describe the real hardware; the wrapper hides no capability
    // and adds none.
    STDMETHOD_(HRESULT, CheckDeviceType)(UINT iAdapter, D3DDEVTYPE DevType, D3DFORMAT DisplayFormat,
                                         D3DFORMAT BackBufferFormat, WINBOOL bWindowed) override {
        return inner_->CheckDeviceType(iAdapter, DevType, DisplayFormat, BackBufferFormat, bWindowed);
    }
    STDMETHOD_(HRESULT, CheckDeviceFormat)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage,
                                           D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override {
        return inner_->CheckDeviceFormat(Adapter, DeviceType, AdapterFormat, Usage, RType, CheckFormat);
    }
    // pQualityLevels may be null if the caller only wants to know whether the type is supported,
    // so it is passed on without being read.
    STDMETHOD_(HRESULT, CheckDeviceMultiSampleType)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat,
                                                    WINBOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType,
                                                    DWORD* pQualityLevels) override {
        return inner_->CheckDeviceMultiSampleType(Adapter, DeviceType, SurfaceFormat, Windowed, MultiSampleType,
                                                  pQualityLevels);
    }
    // Three formats in a row have the same type: adapter, render target and depth buffer. A swap
    // would compile and ask about another combination.
    STDMETHOD_(HRESULT, CheckDepthStencilMatch)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat,
                                                D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override {
        return inner_->CheckDepthStencilMatch(Adapter, DeviceType, AdapterFormat, RenderTargetFormat,
                                              DepthStencilFormat);
    }
    STDMETHOD_(HRESULT, CheckDeviceFormatConversion)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat,
                                                     D3DFORMAT TargetFormat) override {
        return inner_->CheckDeviceFormatConversion(Adapter, DeviceType, SourceFormat, TargetFormat);
    }
    // These are the capabilities before any device exists. Once there is one, the device's own
    // GetDeviceCaps answers, also from the real side.
    STDMETHOD_(HRESULT, GetDeviceCaps)(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override {
        return inner_->GetDeviceCaps(Adapter, DeviceType, pCaps);
    }
    STDMETHOD_(HMONITOR, GetAdapterMonitor)(UINT Adapter) override {
        return inner_->GetAdapterMonitor(Adapter);
    }

private:
    // Holds the one reference taken over by the constructor. Only the destructor tests it for
    // null, so the other methods need a real object.
    IDirect3D9* inner_;
    // Kept as a copy and called once for each device made, so the function has to cope with more
    // than one.
    DeviceWrapper wrapDevice_;
    // Counts the references to this wrapper only, with the first belonging to its maker.
    ULONG references_ = 1;
};
