/*
 * Three concrete classes fill in the pure virtual methods of Direct3D 9 interfaces, so a test can
 * hand an object to renderer code without a graphics device. They hold no data and do not know
 * each other: CreateDevice yields no CStubDevice and GetBackBuffer no CStubSurface, so a fake
 * links them by overriding such methods and writing the out pointer itself. Values passed to a Set
 * method are forgotten. Methods that return a plain value give zero, FALSE or null, apart from the
 * reference counts and the surface's resource type. Objects belong to the test, since Release here
 * destroys nothing.
 */
#pragma once
// Stand-ins for the Direct3D 9 interfaces the renderer talks to: every method of
// IDirect3D9, IDirect3DDevice9 and IDirect3DSurface9, in the order of d3d9.h, answering
// success (and leaving every out-parameter alone) and doing nothing. Fakes derive from
// them and override what a test watches.
#include "quellax/lumagon/win32/Direct3D.h"

// The entry point of the API: code under test asks it about adapters and formats and then for a
// device. As it stands every support check passes, so a test of a fallback path has to override
// the check that should fail.
class CStubDirect3D : public IDirect3D9 {
public:
    // The COM interface declares no virtual destructor, so this one is new in the class. It lets a
    // fake be deleted through a CStubDirect3D pointer, but not through an IDirect3D9 pointer. It
    // takes a slot after the inherited ones, which leaves calls through the interface undisturbed.
    virtual ~CStubDirect3D() = default;
    // Success without a pointer: a caller that trusts the result goes on with whatever its
    // variable held before.
    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return S_OK; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    // The count is a constant 1, so a Release is never the last one. The object may therefore live
    // on the stack or in a fixture, and a test that checks for leaks must count AddRef and Release
    // itself.
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD_(HRESULT, RegisterSoftwareDevice)(void*) override { return S_OK; }
    // With no adapters a loop over them has no turns. Calls that name an adapter directly, such as
    // GetDeviceCaps, still succeed for whatever index they get.
    STDMETHOD_(UINT, GetAdapterCount)() override { return 0; }
    STDMETHOD_(HRESULT, GetAdapterIdentifier)(UINT, DWORD, D3DADAPTER_IDENTIFIER9*) override { return S_OK; }
    // Zero modes ends a loop that is bounded by this count. A loop that instead calls
    // EnumAdapterModes until it fails would not end, because that method succeeds for every index.
    STDMETHOD_(UINT, GetAdapterModeCount)(UINT, D3DFORMAT) override { return 0; }
    STDMETHOD_(HRESULT, EnumAdapterModes)(UINT, D3DFORMAT, UINT, D3DDISPLAYMODE*) override { return S_OK; }
    // The mode is not filled in, so the caller sees the width, height and format it put there
    // itself. A fake for windowed start-up usually has to supply a format here.
    STDMETHOD_(HRESULT, GetAdapterDisplayMode)(UINT, D3DDISPLAYMODE*) override { return S_OK; }
    STDMETHOD_(HRESULT, CheckDeviceType)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, WINBOOL) override { return S_OK; }
    // S_OK means the format can be used, for any usage and resource type. A fake that lacks a
    // format returns a failure code such as D3DERR_NOTAVAILABLE for it.
    STDMETHOD_(HRESULT, CheckDeviceFormat)(UINT, D3DDEVTYPE, D3DFORMAT, DWORD, D3DRESOURCETYPE, D3DFORMAT) override {
        return S_OK;
    }
    // The number of quality levels is left unwritten although the sample type is reported as
    // available. Code that uses the number needs a fake that sets it.
    STDMETHOD_(HRESULT, CheckDeviceMultiSampleType)(UINT, D3DDEVTYPE, D3DFORMAT, WINBOOL, D3DMULTISAMPLE_TYPE,
                                                    DWORD*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CheckDepthStencilMatch)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT, D3DFORMAT) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CheckDeviceFormatConversion)(UINT, D3DDEVTYPE, D3DFORMAT, D3DFORMAT) override { return S_OK; }
    // Capabilities stay as the caller initialised them. In a zeroed D3DCAPS9 this reads as a
    // device with no optional features and a largest texture size of 0, so a fake fills in the
    // limits its test depends on.
    STDMETHOD_(HRESULT, GetDeviceCaps)(UINT, D3DDEVTYPE, D3DCAPS9*) override { return S_OK; }
    STDMETHOD_(HMONITOR, GetAdapterMonitor)(UINT) override { return nullptr; }
    // Reports success but stores no device, so a caller that starts from a null pointer ends with
    // S_OK and null. A fake that is to get past start-up writes its own device to the last
    // parameter, and can inspect or change the present parameters on the way.
    STDMETHOD_(HRESULT, CreateDevice)(UINT, D3DDEVTYPE, HWND, DWORD, D3DPRESENT_PARAMETERS*,
                                      struct IDirect3DDevice9**) override {
        return S_OK;
    }
};

// The device that receives the drawing and resource calls. Fakes usually record a few of them,
// such as states, textures or draws, and inherit the rest, so a call that the test does not watch
// passes without a trace.
class CStubDevice : public IDirect3DDevice9 {
public:
    // New in this class as well, so a fake device is deleted through a CStubDevice pointer or a
    // type derived from it, not through the interface.
    virtual ~CStubDevice() = default;
    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return S_OK; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    // S_OK says that the device is present and ready. To play a lost device a fake returns
    // D3DERR_DEVICELOST here, and D3DERR_DEVICENOTRESET once a Reset may be tried.
    STDMETHOD_(HRESULT, TestCooperativeLevel)() override { return S_OK; }
    STDMETHOD_(UINT, GetAvailableTextureMem)() override { return 0; }
    STDMETHOD_(HRESULT, EvictManagedResources)() override { return S_OK; }
    STDMETHOD_(HRESULT, GetDirect3D)(IDirect3D9**) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDeviceCaps)(D3DCAPS9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDisplayMode)(UINT, D3DDISPLAYMODE*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetCreationParameters)(D3DDEVICE_CREATION_PARAMETERS*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetCursorProperties)(UINT, UINT, IDirect3DSurface9*) override { return S_OK; }
    STDMETHOD_(void, SetCursorPosition)(int, int, DWORD) override {}
    // The return value is the former visibility of the cursor, not a result code, so FALSE means
    // that it was hidden.
    STDMETHOD_(WINBOOL, ShowCursor)(WINBOOL) override { return FALSE; }
    STDMETHOD_(HRESULT, CreateAdditionalSwapChain)(D3DPRESENT_PARAMETERS*, IDirect3DSwapChain9**) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, GetSwapChain)(UINT, IDirect3DSwapChain9**) override { return S_OK; }
    // Zero differs from a real device, which has at least its implicit swap chain.
    STDMETHOD_(UINT, GetNumberOfSwapChains)() override { return 0; }
    // Succeeds no matter which resources are still alive. A real device refuses a Reset while
    // resources in the default pool exist, so a test of the release order has to check that in its
    // override.
    STDMETHOD_(HRESULT, Reset)(D3DPRESENT_PARAMETERS*) override { return S_OK; }
    // Does not report a lost device either. A fake can count frames here or return
    // D3DERR_DEVICELOST to start the recovery path.
    STDMETHOD_(HRESULT, Present)(const RECT*, const RECT*, HWND, const RGNDATA*) override { return S_OK; }
    // No surface is handed out. A fake that returns one should mind that the real call adds a
    // reference, which the caller gives back with Release.
    STDMETHOD_(HRESULT, GetBackBuffer)(UINT, UINT, D3DBACKBUFFER_TYPE, IDirect3DSurface9**) override { return S_OK; }
    STDMETHOD_(HRESULT, GetRasterStatus)(UINT, D3DRASTER_STATUS*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetDialogBoxMode)(WINBOOL) override { return S_OK; }
    STDMETHOD_(void, SetGammaRamp)(UINT, DWORD, const D3DGAMMARAMP*) override {}
    STDMETHOD_(void, GetGammaRamp)(UINT, D3DGAMMARAMP*) override {}
    // The Create methods from here on share one trait: S_OK with the out pointer unwritten. Code
    // that locks or binds the new resource right away needs a fake that supplies an object, or it
    // uses a null or stale pointer.
    STDMETHOD_(HRESULT, CreateTexture)(UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DTexture9**,
                                       HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateVolumeTexture)(UINT, UINT, UINT, UINT, DWORD, D3DFORMAT, D3DPOOL,
                                             IDirect3DVolumeTexture9**, HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateCubeTexture)(UINT, UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DCubeTexture9**,
                                           HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateVertexBuffer)(UINT, DWORD, DWORD, D3DPOOL, IDirect3DVertexBuffer9**, HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateIndexBuffer)(UINT, DWORD, D3DFORMAT, D3DPOOL, IDirect3DIndexBuffer9**, HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateRenderTarget)(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, WINBOOL,
                                            IDirect3DSurface9**, HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateDepthStencilSurface)(UINT, UINT, D3DFORMAT, D3DMULTISAMPLE_TYPE, DWORD, WINBOOL,
                                                   IDirect3DSurface9**, HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, UpdateSurface)(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const POINT*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, UpdateTexture)(IDirect3DBaseTexture9*, IDirect3DBaseTexture9*) override { return S_OK; }
    // Copies no pixels. The target surface keeps its content, so a test of a read-back prepares
    // that content in its own surface.
    STDMETHOD_(HRESULT, GetRenderTargetData)(IDirect3DSurface9*, IDirect3DSurface9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetFrontBufferData)(UINT, IDirect3DSurface9*) override { return S_OK; }
    STDMETHOD_(HRESULT, StretchRect)(IDirect3DSurface9*, const RECT*, IDirect3DSurface9*, const RECT*,
                                     D3DTEXTUREFILTERTYPE) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, ColorFill)(IDirect3DSurface9*, const RECT*, D3DCOLOR) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateOffscreenPlainSurface)(UINT, UINT, D3DFORMAT, D3DPOOL, IDirect3DSurface9**,
                                                     HANDLE*) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, SetRenderTarget)(DWORD, IDirect3DSurface9*) override { return S_OK; }
    // Like GetBackBuffer, this gives no surface and adds no reference. Code that saves the target
    // and later puts it back would save its own initial value.
    STDMETHOD_(HRESULT, GetRenderTarget)(DWORD, IDirect3DSurface9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetDepthStencilSurface)(IDirect3DSurface9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDepthStencilSurface)(IDirect3DSurface9**) override { return S_OK; }
    // Scenes are not tracked: a second BeginScene, or a draw outside a scene, succeeds here
    // although a real device refuses the nested begin. A test of the pairing keeps its own flag.
    STDMETHOD_(HRESULT, BeginScene)() override { return S_OK; }
    STDMETHOD_(HRESULT, EndScene)() override { return S_OK; }
    STDMETHOD_(HRESULT, Clear)(DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override { return S_OK; }
    STDMETHOD_(HRESULT, SetTransform)(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return S_OK; }
    // The matrix is not written, not even with one given to SetTransform before. A test that reads
    // transforms back needs a fake that stores them by state.
    STDMETHOD_(HRESULT, GetTransform)(D3DTRANSFORMSTATETYPE, D3DMATRIX*) override { return S_OK; }
    STDMETHOD_(HRESULT, MultiplyTransform)(D3DTRANSFORMSTATETYPE, const D3DMATRIX*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetViewport)(const D3DVIEWPORT9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetViewport)(D3DVIEWPORT9*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetMaterial)(const D3DMATERIAL9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetMaterial)(D3DMATERIAL9*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetLight)(DWORD, const D3DLIGHT9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetLight)(DWORD, D3DLIGHT9*) override { return S_OK; }
    STDMETHOD_(HRESULT, LightEnable)(DWORD, WINBOOL) override { return S_OK; }
    STDMETHOD_(HRESULT, GetLightEnable)(DWORD, WINBOOL*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetClipPlane)(DWORD, const float*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetClipPlane)(DWORD, float*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetRenderState)(D3DRENDERSTATETYPE, DWORD) override { return S_OK; }
    // Does not return what SetRenderState was given, nor the Direct3D default. Code that saves and
    // restores a state would restore its own initial value.
    STDMETHOD_(HRESULT, GetRenderState)(D3DRENDERSTATETYPE, DWORD*) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateStateBlock)(D3DSTATEBLOCKTYPE, IDirect3DStateBlock9**) override { return S_OK; }
    STDMETHOD_(HRESULT, BeginStateBlock)() override { return S_OK; }
    // No state block comes out of a recording, and the calls made since BeginStateBlock reach
    // their own methods as usual.
    STDMETHOD_(HRESULT, EndStateBlock)(IDirect3DStateBlock9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetClipStatus)(const D3DCLIPSTATUS9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetClipStatus)(D3DCLIPSTATUS9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetTexture)(DWORD, IDirect3DBaseTexture9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetTexture)(DWORD, IDirect3DBaseTexture9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetTextureStageState)(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetTextureStageState)(DWORD, D3DTEXTURESTAGESTATETYPE, DWORD) override { return S_OK; }
    STDMETHOD_(HRESULT, GetSamplerState)(DWORD, D3DSAMPLERSTATETYPE, DWORD*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetSamplerState)(DWORD, D3DSAMPLERSTATETYPE, DWORD) override { return S_OK; }
    // Every combination of stages passes, but the number of passes is left to the caller's
    // variable.
    STDMETHOD_(HRESULT, ValidateDevice)(DWORD*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPaletteEntries)(UINT, const PALETTEENTRY*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPaletteEntries)(UINT, PALETTEENTRY*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetCurrentTexturePalette)(UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetCurrentTexturePalette)(UINT*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetScissorRect)(const RECT*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetScissorRect)(RECT*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetSoftwareVertexProcessing)(WINBOOL) override { return S_OK; }
    STDMETHOD_(WINBOOL, GetSoftwareVertexProcessing)() override { return FALSE; }
    STDMETHOD_(HRESULT, SetNPatchMode)(float) override { return S_OK; }
    // Zero segments is the value with which Direct3D has N-patches switched off.
    STDMETHOD_(float, GetNPatchMode)() override { return 0.0f; }
    // Neither vertices nor the bound state are looked at, so a draw with nothing set succeeds too.
    // A fake that checks a draw compares it with the states it recorded before.
    STDMETHOD_(HRESULT, DrawPrimitive)(D3DPRIMITIVETYPE, UINT, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawIndexedPrimitive)(D3DPRIMITIVETYPE, INT, UINT, UINT, UINT, UINT) override { return S_OK; }
    // The vertices come from the caller's memory and need to last only for the call, so an
    // override that wants them later copies them instead of keeping the pointer.
    STDMETHOD_(HRESULT, DrawPrimitiveUP)(D3DPRIMITIVETYPE, UINT, const void*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawIndexedPrimitiveUP)(D3DPRIMITIVETYPE, UINT, UINT, UINT, const void*, D3DFORMAT,
                                                const void*, UINT) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, ProcessVertices)(UINT, UINT, UINT, IDirect3DVertexBuffer9*, IDirect3DVertexDeclaration9*,
                                         DWORD) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, CreateVertexDeclaration)(const D3DVERTEXELEMENT9*, IDirect3DVertexDeclaration9**) override {
        return S_OK;
    }
    STDMETHOD_(HRESULT, SetVertexDeclaration)(IDirect3DVertexDeclaration9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexDeclaration)(IDirect3DVertexDeclaration9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetFVF)(DWORD) override { return S_OK; }
    STDMETHOD_(HRESULT, GetFVF)(DWORD*) override { return S_OK; }
    // The byte code is not examined, so an invalid shader is accepted as well, and no shader
    // object comes back.
    STDMETHOD_(HRESULT, CreateVertexShader)(const DWORD*, IDirect3DVertexShader9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShader)(IDirect3DVertexShader9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShader)(IDirect3DVertexShader9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShaderConstantF)(UINT, const float*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShaderConstantF)(UINT, float*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShaderConstantI)(UINT, const int*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShaderConstantI)(UINT, int*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShaderConstantB)(UINT, const WINBOOL*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShaderConstantB)(UINT, WINBOOL*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, SetStreamSource)(UINT, IDirect3DVertexBuffer9*, UINT, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetStreamSource)(UINT, IDirect3DVertexBuffer9**, UINT*, UINT*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetStreamSourceFreq)(UINT, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetStreamSourceFreq)(UINT, UINT*) override { return S_OK; }
    STDMETHOD_(HRESULT, SetIndices)(IDirect3DIndexBuffer9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetIndices)(IDirect3DIndexBuffer9**) override { return S_OK; }
    STDMETHOD_(HRESULT, CreatePixelShader)(const DWORD*, IDirect3DPixelShader9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShader)(IDirect3DPixelShader9*) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShader)(IDirect3DPixelShader9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShaderConstantF)(UINT, const float*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShaderConstantF)(UINT, float*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShaderConstantI)(UINT, const int*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShaderConstantI)(UINT, int*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShaderConstantB)(UINT, const WINBOOL*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShaderConstantB)(UINT, WINBOOL*, UINT) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawRectPatch)(UINT, const float*, const D3DRECTPATCH_INFO*) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawTriPatch)(UINT, const float*, const D3DTRIPATCH_INFO*) override { return S_OK; }
    STDMETHOD_(HRESULT, DeletePatch)(UINT) override { return S_OK; }
    // Success for a null out pointer is how Direct3D says that a query type is supported, so every
    // type looks supported here.
    STDMETHOD_(HRESULT, CreateQuery)(D3DQUERYTYPE, IDirect3DQuery9**) override { return S_OK; }
};

// A surface without pixels, for code that passes surfaces around. Code that reads size, format or
// content needs a fake that overrides GetDesc and LockRect.
class CStubSurface : public IDirect3DSurface9 {
public:
    virtual ~CStubSurface() = default;
    STDMETHOD_(HRESULT, QueryInterface)(REFIID, void**) override { return S_OK; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD_(HRESULT, GetDevice)(struct IDirect3DDevice9**) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPrivateData)(REFGUID, const void*, DWORD, DWORD) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPrivateData)(REFGUID, void*, DWORD*) override { return S_OK; }
    STDMETHOD_(HRESULT, FreePrivateData)(REFGUID) override { return S_OK; }
    // The return value is the former priority and not a result code. GetPriority also gives 0,
    // whatever was set.
    STDMETHOD_(DWORD, SetPriority)(DWORD) override { return 0; }
    STDMETHOD_(DWORD, GetPriority)() override { return 0; }
    STDMETHOD_(void, PreLoad)() override {}
    // A real answer, since every object behind IDirect3DSurface9 has this type.
    STDMETHOD_(D3DRESOURCETYPE, GetType)() override { return D3DRTYPE_SURFACE; }
    STDMETHOD_(HRESULT, GetContainer)(REFIID, void**) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDesc)(D3DSURFACE_DESC*) override { return S_OK; }
    // The lock succeeds, but the pitch and the pointer to the bits are not set. A fake points them
    // at a buffer of its own, which must stay valid until UnlockRect.
    STDMETHOD_(HRESULT, LockRect)(D3DLOCKED_RECT*, const RECT*, DWORD) override { return S_OK; }
    STDMETHOD_(HRESULT, UnlockRect)() override { return S_OK; }
    // No device context is produced, so GDI calls by the caller work on whatever handle its
    // variable held.
    STDMETHOD_(HRESULT, GetDC)(HDC*) override { return S_OK; }
    STDMETHOD_(HRESULT, ReleaseDC)(HDC) override { return S_OK; }
};
