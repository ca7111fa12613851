#pragma once
// Stand-ins for the Direct3D 9 interfaces the renderer talks to: every method of
// IDirect3D9, IDirect3DDevice9 and IDirect3DSurface9, in the order of d3d9.h, answering
// success and doing nothing. Fakes derive from them and override what a test watches.
#include "quellax/lumagon/win32/Direct3D.h"

class CStubDirect3D : public IDirect3D9 {
public:
    virtual ~CStubDirect3D() = default;
    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override { return S_OK; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD_(HRESULT, RegisterSoftwareDevice)(void* pInitializeFunction) override { return S_OK; }
    STDMETHOD_(UINT, GetAdapterCount)() override { return 0; }
    STDMETHOD_(HRESULT, GetAdapterIdentifier)(UINT Adapter, DWORD Flags, D3DADAPTER_IDENTIFIER9* pIdentifier) override { return S_OK; }
    STDMETHOD_(UINT, GetAdapterModeCount)(UINT Adapter, D3DFORMAT Format) override { return 0; }
    STDMETHOD_(HRESULT, EnumAdapterModes)(UINT Adapter, D3DFORMAT Format, UINT Mode, D3DDISPLAYMODE* pMode) override { return S_OK; }
    STDMETHOD_(HRESULT, GetAdapterDisplayMode)(UINT Adapter, D3DDISPLAYMODE* pMode) override { return S_OK; }
    STDMETHOD_(HRESULT, CheckDeviceType)(UINT iAdapter, D3DDEVTYPE DevType, D3DFORMAT DisplayFormat, D3DFORMAT BackBufferFormat, WINBOOL bWindowed) override { return S_OK; }
    STDMETHOD_(HRESULT, CheckDeviceFormat)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, DWORD Usage, D3DRESOURCETYPE RType, D3DFORMAT CheckFormat) override { return S_OK; }
    STDMETHOD_(HRESULT, CheckDeviceMultiSampleType)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SurfaceFormat, WINBOOL Windowed, D3DMULTISAMPLE_TYPE MultiSampleType, DWORD* pQualityLevels) override { return S_OK; }
    STDMETHOD_(HRESULT, CheckDepthStencilMatch)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT AdapterFormat, D3DFORMAT RenderTargetFormat, D3DFORMAT DepthStencilFormat) override { return S_OK; }
    STDMETHOD_(HRESULT, CheckDeviceFormatConversion)(UINT Adapter, D3DDEVTYPE DeviceType, D3DFORMAT SourceFormat, D3DFORMAT TargetFormat) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDeviceCaps)(UINT Adapter, D3DDEVTYPE DeviceType, D3DCAPS9* pCaps) override { return S_OK; }
    STDMETHOD_(HMONITOR, GetAdapterMonitor)(UINT Adapter) override { return nullptr; }
    STDMETHOD_(HRESULT, CreateDevice)(UINT Adapter, D3DDEVTYPE DeviceType, HWND hFocusWindow, DWORD BehaviorFlags, D3DPRESENT_PARAMETERS* pPresentationParameters, struct IDirect3DDevice9** ppReturnedDeviceInterface) override { return S_OK; }
};

class CStubDevice : public IDirect3DDevice9 {
public:
    virtual ~CStubDevice() = default;
    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override { return S_OK; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD_(HRESULT, TestCooperativeLevel)() override { return S_OK; }
    STDMETHOD_(UINT, GetAvailableTextureMem)() override { return 0; }
    STDMETHOD_(HRESULT, EvictManagedResources)() override { return S_OK; }
    STDMETHOD_(HRESULT, GetDirect3D)(IDirect3D9** ppD3D9) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDeviceCaps)(D3DCAPS9* pCaps) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDisplayMode)(UINT iSwapChain, D3DDISPLAYMODE* pMode) override { return S_OK; }
    STDMETHOD_(HRESULT, GetCreationParameters)(D3DDEVICE_CREATION_PARAMETERS *pParameters) override { return S_OK; }
    STDMETHOD_(HRESULT, SetCursorProperties)(UINT XHotSpot, UINT YHotSpot, IDirect3DSurface9* pCursorBitmap) override { return S_OK; }
    STDMETHOD_(void, SetCursorPosition)(int X,int Y, DWORD Flags) override { }
    STDMETHOD_(WINBOOL, ShowCursor)(WINBOOL bShow) override { return FALSE; }
    STDMETHOD_(HRESULT, CreateAdditionalSwapChain)(D3DPRESENT_PARAMETERS* pPresentationParameters, IDirect3DSwapChain9** pSwapChain) override { return S_OK; }
    STDMETHOD_(HRESULT, GetSwapChain)(UINT iSwapChain, IDirect3DSwapChain9** pSwapChain) override { return S_OK; }
    STDMETHOD_(UINT, GetNumberOfSwapChains)() override { return 0; }
    STDMETHOD_(HRESULT, Reset)(D3DPRESENT_PARAMETERS* pPresentationParameters) override { return S_OK; }
    STDMETHOD_(HRESULT, Present)(const RECT *src_rect, const RECT *dst_rect, HWND dst_window_override, const RGNDATA *dirty_region) override { return S_OK; }
    STDMETHOD_(HRESULT, GetBackBuffer)(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type, IDirect3DSurface9** ppBackBuffer) override { return S_OK; }
    STDMETHOD_(HRESULT, GetRasterStatus)(UINT iSwapChain, D3DRASTER_STATUS* pRasterStatus) override { return S_OK; }
    STDMETHOD_(HRESULT, SetDialogBoxMode)(WINBOOL bEnableDialogs) override { return S_OK; }
    STDMETHOD_(void, SetGammaRamp)(UINT swapchain_idx, DWORD flags, const D3DGAMMARAMP *ramp) override { }
    STDMETHOD_(void, GetGammaRamp)(UINT iSwapChain, D3DGAMMARAMP* pRamp) override { }
    STDMETHOD_(HRESULT, CreateTexture)(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateVolumeTexture)(UINT Width, UINT Height, UINT Depth, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DVolumeTexture9** ppVolumeTexture, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateCubeTexture)(UINT EdgeLength, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DCubeTexture9** ppCubeTexture, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateVertexBuffer)(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool, IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateIndexBuffer)(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool, IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateRenderTarget)(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, WINBOOL Lockable, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateDepthStencilSurface)(UINT Width, UINT Height, D3DFORMAT Format, D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality, WINBOOL Discard, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, UpdateSurface)(IDirect3DSurface9 *src_surface, const RECT *src_rect, IDirect3DSurface9 *dst_surface, const POINT *dst_point) override { return S_OK; }
    STDMETHOD_(HRESULT, UpdateTexture)(IDirect3DBaseTexture9* pSourceTexture, IDirect3DBaseTexture9* pDestinationTexture) override { return S_OK; }
    STDMETHOD_(HRESULT, GetRenderTargetData)(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override { return S_OK; }
    STDMETHOD_(HRESULT, GetFrontBufferData)(UINT iSwapChain, IDirect3DSurface9* pDestSurface) override { return S_OK; }
    STDMETHOD_(HRESULT, StretchRect)(IDirect3DSurface9 *src_surface, const RECT *src_rect, IDirect3DSurface9 *dst_surface, const RECT *dst_rect, D3DTEXTUREFILTERTYPE filter) override { return S_OK; }
    STDMETHOD_(HRESULT, ColorFill)(IDirect3DSurface9 *surface, const RECT *rect, D3DCOLOR color) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateOffscreenPlainSurface)(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool, IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override { return S_OK; }
    STDMETHOD_(HRESULT, SetRenderTarget)(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override { return S_OK; }
    STDMETHOD_(HRESULT, GetRenderTarget)(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override { return S_OK; }
    STDMETHOD_(HRESULT, SetDepthStencilSurface)(IDirect3DSurface9* pNewZStencil) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDepthStencilSurface)(IDirect3DSurface9** ppZStencilSurface) override { return S_OK; }
    STDMETHOD_(HRESULT, BeginScene)() override { return S_OK; }
    STDMETHOD_(HRESULT, EndScene)() override { return S_OK; }
    STDMETHOD_(HRESULT, Clear)(DWORD rect_count, const D3DRECT *rects, DWORD flags, D3DCOLOR color, float z, DWORD stencil) override { return S_OK; }
    STDMETHOD_(HRESULT, SetTransform)(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override { return S_OK; }
    STDMETHOD_(HRESULT, GetTransform)(D3DTRANSFORMSTATETYPE State, D3DMATRIX* pMatrix) override { return S_OK; }
    STDMETHOD_(HRESULT, MultiplyTransform)(D3DTRANSFORMSTATETYPE state, const D3DMATRIX *matrix) override { return S_OK; }
    STDMETHOD_(HRESULT, SetViewport)(const D3DVIEWPORT9 *viewport) override { return S_OK; }
    STDMETHOD_(HRESULT, GetViewport)(D3DVIEWPORT9* pViewport) override { return S_OK; }
    STDMETHOD_(HRESULT, SetMaterial)(const D3DMATERIAL9 *material) override { return S_OK; }
    STDMETHOD_(HRESULT, GetMaterial)(D3DMATERIAL9* pMaterial) override { return S_OK; }
    STDMETHOD_(HRESULT, SetLight)(DWORD index, const D3DLIGHT9 *light) override { return S_OK; }
    STDMETHOD_(HRESULT, GetLight)(DWORD Index, D3DLIGHT9*) override { return S_OK; }
    STDMETHOD_(HRESULT, LightEnable)(DWORD Index, WINBOOL Enable) override { return S_OK; }
    STDMETHOD_(HRESULT, GetLightEnable)(DWORD Index, WINBOOL* pEnable) override { return S_OK; }
    STDMETHOD_(HRESULT, SetClipPlane)(DWORD index, const float *plane) override { return S_OK; }
    STDMETHOD_(HRESULT, GetClipPlane)(DWORD Index, float* pPlane) override { return S_OK; }
    STDMETHOD_(HRESULT, SetRenderState)(D3DRENDERSTATETYPE State, DWORD Value) override { return S_OK; }
    STDMETHOD_(HRESULT, GetRenderState)(D3DRENDERSTATETYPE State, DWORD* pValue) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateStateBlock)(D3DSTATEBLOCKTYPE Type, IDirect3DStateBlock9** ppSB) override { return S_OK; }
    STDMETHOD_(HRESULT, BeginStateBlock)() override { return S_OK; }
    STDMETHOD_(HRESULT, EndStateBlock)(IDirect3DStateBlock9** ppSB) override { return S_OK; }
    STDMETHOD_(HRESULT, SetClipStatus)(const D3DCLIPSTATUS9 *clip_status) override { return S_OK; }
    STDMETHOD_(HRESULT, GetClipStatus)(D3DCLIPSTATUS9* pClipStatus) override { return S_OK; }
    STDMETHOD_(HRESULT, GetTexture)(DWORD Stage, IDirect3DBaseTexture9** ppTexture) override { return S_OK; }
    STDMETHOD_(HRESULT, SetTexture)(DWORD Stage, IDirect3DBaseTexture9* pTexture) override { return S_OK; }
    STDMETHOD_(HRESULT, GetTextureStageState)(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override { return S_OK; }
    STDMETHOD_(HRESULT, SetTextureStageState)(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override { return S_OK; }
    STDMETHOD_(HRESULT, GetSamplerState)(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override { return S_OK; }
    STDMETHOD_(HRESULT, SetSamplerState)(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override { return S_OK; }
    STDMETHOD_(HRESULT, ValidateDevice)(DWORD* pNumPasses) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPaletteEntries)(UINT palette_idx, const PALETTEENTRY *entries) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPaletteEntries)(UINT PaletteNumber,PALETTEENTRY* pEntries) override { return S_OK; }
    STDMETHOD_(HRESULT, SetCurrentTexturePalette)(UINT PaletteNumber) override { return S_OK; }
    STDMETHOD_(HRESULT, GetCurrentTexturePalette)(UINT *PaletteNumber) override { return S_OK; }
    STDMETHOD_(HRESULT, SetScissorRect)(const RECT *rect) override { return S_OK; }
    STDMETHOD_(HRESULT, GetScissorRect)(RECT* pRect) override { return S_OK; }
    STDMETHOD_(HRESULT, SetSoftwareVertexProcessing)(WINBOOL bSoftware) override { return S_OK; }
    STDMETHOD_(WINBOOL, GetSoftwareVertexProcessing)() override { return FALSE; }
    STDMETHOD_(HRESULT, SetNPatchMode)(float nSegments) override { return S_OK; }
    STDMETHOD_(float, GetNPatchMode)() override { return 0.0f; }
    STDMETHOD_(HRESULT, DrawPrimitive)(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawIndexedPrimitive)(D3DPRIMITIVETYPE, INT BaseVertexIndex, UINT MinVertexIndex, UINT NumVertices, UINT startIndex, UINT primCount) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawPrimitiveUP)(D3DPRIMITIVETYPE primitive_type, UINT primitive_count, const void *data, UINT stride) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawIndexedPrimitiveUP)(D3DPRIMITIVETYPE primitive_type, UINT min_vertex_idx, UINT vertex_count, UINT primitive_count, const void *index_data, D3DFORMAT index_format, const void *data, UINT stride) override { return S_OK; }
    STDMETHOD_(HRESULT, ProcessVertices)(UINT SrcStartIndex, UINT DestIndex, UINT VertexCount, IDirect3DVertexBuffer9* pDestBuffer, IDirect3DVertexDeclaration9* pVertexDecl, DWORD Flags) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateVertexDeclaration)(const D3DVERTEXELEMENT9 *elements, IDirect3DVertexDeclaration9 **declaration) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexDeclaration)(IDirect3DVertexDeclaration9* pDecl) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexDeclaration)(IDirect3DVertexDeclaration9** ppDecl) override { return S_OK; }
    STDMETHOD_(HRESULT, SetFVF)(DWORD FVF) override { return S_OK; }
    STDMETHOD_(HRESULT, GetFVF)(DWORD* pFVF) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateVertexShader)(const DWORD *byte_code, IDirect3DVertexShader9 **shader) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShader)(IDirect3DVertexShader9* pShader) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShader)(IDirect3DVertexShader9** ppShader) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShaderConstantF)(UINT reg_idx, const float *data, UINT count) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShaderConstantF)(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShaderConstantI)(UINT reg_idx, const int *data, UINT count) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShaderConstantI)(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override { return S_OK; }
    STDMETHOD_(HRESULT, SetVertexShaderConstantB)(UINT reg_idx, const WINBOOL *data, UINT count) override { return S_OK; }
    STDMETHOD_(HRESULT, GetVertexShaderConstantB)(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount) override { return S_OK; }
    STDMETHOD_(HRESULT, SetStreamSource)(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes, UINT Stride) override { return S_OK; }
    STDMETHOD_(HRESULT, GetStreamSource)(UINT StreamNumber, IDirect3DVertexBuffer9** ppStreamData, UINT* OffsetInBytes, UINT* pStride) override { return S_OK; }
    STDMETHOD_(HRESULT, SetStreamSourceFreq)(UINT StreamNumber, UINT Divider) override { return S_OK; }
    STDMETHOD_(HRESULT, GetStreamSourceFreq)(UINT StreamNumber, UINT* Divider) override { return S_OK; }
    STDMETHOD_(HRESULT, SetIndices)(IDirect3DIndexBuffer9* pIndexData) override { return S_OK; }
    STDMETHOD_(HRESULT, GetIndices)(IDirect3DIndexBuffer9** ppIndexData) override { return S_OK; }
    STDMETHOD_(HRESULT, CreatePixelShader)(const DWORD *byte_code, IDirect3DPixelShader9 **shader) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShader)(IDirect3DPixelShader9* pShader) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShader)(IDirect3DPixelShader9** ppShader) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShaderConstantF)(UINT reg_idx, const float *data, UINT count) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShaderConstantF)(UINT StartRegister, float* pConstantData, UINT Vector4fCount) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShaderConstantI)(UINT reg_idx, const int *data, UINT count) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShaderConstantI)(UINT StartRegister, int* pConstantData, UINT Vector4iCount) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPixelShaderConstantB)(UINT reg_idx, const WINBOOL *data, UINT count) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPixelShaderConstantB)(UINT StartRegister, WINBOOL* pConstantData, UINT BoolCount) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawRectPatch)(UINT handle, const float *segment_count, const D3DRECTPATCH_INFO *patch_info) override { return S_OK; }
    STDMETHOD_(HRESULT, DrawTriPatch)(UINT handle, const float *segment_count, const D3DTRIPATCH_INFO *patch_info) override { return S_OK; }
    STDMETHOD_(HRESULT, DeletePatch)(UINT Handle) override { return S_OK; }
    STDMETHOD_(HRESULT, CreateQuery)(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override { return S_OK; }
};

class CStubSurface : public IDirect3DSurface9 {
public:
    virtual ~CStubSurface() = default;
    STDMETHOD_(HRESULT, QueryInterface)(REFIID riid, void** ppvObject) override { return S_OK; }
    STDMETHOD_(ULONG, AddRef)() override { return 1; }
    STDMETHOD_(ULONG, Release)() override { return 1; }
    STDMETHOD_(HRESULT, GetDevice)(struct IDirect3DDevice9** ppDevice) override { return S_OK; }
    STDMETHOD_(HRESULT, SetPrivateData)(REFGUID guid, const void *data, DWORD data_size, DWORD flags) override { return S_OK; }
    STDMETHOD_(HRESULT, GetPrivateData)(REFGUID refguid, void* pData, DWORD* pSizeOfData) override { return S_OK; }
    STDMETHOD_(HRESULT, FreePrivateData)(REFGUID refguid) override { return S_OK; }
    STDMETHOD_(DWORD, SetPriority)(DWORD PriorityNew) override { return 0; }
    STDMETHOD_(DWORD, GetPriority)() override { return 0; }
    STDMETHOD_(void, PreLoad)() override { }
    STDMETHOD_(D3DRESOURCETYPE, GetType)() override { return D3DRTYPE_SURFACE; }
    STDMETHOD_(HRESULT, GetContainer)(REFIID riid, void** ppContainer) override { return S_OK; }
    STDMETHOD_(HRESULT, GetDesc)(D3DSURFACE_DESC* pDesc) override { return S_OK; }
    STDMETHOD_(HRESULT, LockRect)(D3DLOCKED_RECT *locked_rect, const RECT *rect, DWORD flags) override { return S_OK; }
    STDMETHOD_(HRESULT, UnlockRect)() override { return S_OK; }
    STDMETHOD_(HRESULT, GetDC)(HDC* phdc) override { return S_OK; }
    STDMETHOD_(HRESULT, ReleaseDC)(HDC hdc) override { return S_OK; }
};
