#pragma once
// The Direct3D 9 renderer: the one concrete renderer class, the object the library hands
// to the program.
#include "Direct3D.h"
#include "DX9DeviceList.h"
#include "DX9StateDevice.h"
#include "quellax/lumagon/RenderClass.h"
#include <string>
#include <vector>

class CDX9RenderClass : public CRenderClass {
public:
    // module is the library's handle; null stands for the program's main module.
    explicit CDX9RenderClass(HMODULE module);
    // Releases the assets and the device (each does nothing when already done).
    ~CDX9RenderClass() override;

    bool Create(int width, int height, int depth, HWND window, bool fullscreen, IEnvironment* environment) override;
    bool Destroy() override;
    void ReleaseAssets() override;
    bool HandleWindowResize() override;
    bool IsReady() override { return ready_; }
    HRESULT SetTransform(TransformType type, const matrix4* matrix) override;
    bool BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Present(const RECT* source, const RECT* destination) override;
    bool ToggleFullscreen() override;
    bool SetMode(const DisplayMode* mode) override;
    bool IsFullscreen() override { return !windowed_; }
    void SetFullscreenWindowStyle(HWND window, bool restore) override;
    bool SetState(RenderState state, u32 value, u32 stage) override;
    // Clipped to the back buffer for the device; the stored viewport stays the full one.
    bool SetViewport(const RenderViewport* viewport) override;
    int GetWidth() override { return static_cast<int>(backBufferWidth_); }
    int GetHeight() override { return static_cast<int>(backBufferHeight_); }
    void Clear(bool target, bool depth) override;

    bool IsTextureFormatSupported(PixelFormat format) override;
    ITexture* CreateTextureFromImage(const CImageData* image, int mipLevels) override;
    ITexture* CreateTexture(int width, int height, PixelFormat format, int mipLevels) override;
    ITexture* LoadTexture(const char* file, PixelFormat forcedFormat, u32 colourKey, int mipLevels) override;
    HRESULT SetTexture(int stage, ITexture* texture) override;
    bool CopyDataToTexture(ITexture* texture, const CImageData* image, u32 colourKey, int mipLevel) override;
    // Rebuilds every listed texture after a reset, reloading those that came from files.
    void RestoreAllTextures() override;
    // An image file through the environment's image loader, converted to forcedFormat
    // (0 for none) and, with a colour key, to a format with transparency where the device
    // has one. The caller deletes the image.
    CImageData* LoadImage(const char* file, PixelFormat forcedFormat, u32 colourKey);

    bool SetLight(int index, const RenderLight* light) override;
    bool SetMaterial(const RenderMaterial* material) override;

    IVertexBuffer* CreateVertexBufferFromMesh(const CMesh* mesh, u32 vertexFormat) override;
    IVertexBuffer* CreateVertexBuffer(u32 vertexFormat) override;
    IVertexBuffer* CreateVertexBuffer(int triangles, u32 vertexFormat) override;
    // Buffers this renderer does not list are left alone.
    void DestroyVertexBuffer(IVertexBuffer* buffer) override;
    bool RenderVertexBuffer(IVertexBuffer* buffer, int first, int count) override;
    bool RenderMesh(const CMesh* mesh) override;

    IFont* LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey) override;
    IFont* LoadFont(const char* file, u32 colourKey) override;
    IFont* CreateDefaultFont() override;
    void DrawTextScaled(IFont* font, int x, int y, const std::string& text, f32 scaleX, f32 scaleY, u32 colour1,
                        u32 colour2, u32 colour3, u32 colour4, f32 z) override;
    void DrawText(IFont* font, int x, int y, const std::string& text, u32 colour, f32 z) override;
    void DrawText3D(IFont* font, const CVector3* position, const std::string& text, const f32 scale[2],
                    u32 colour) override;

    void ProjectPoint(CVector3* point) override;
    CVector3* ProjectPointWith(CVector3* point, const RenderViewport* viewport, const matrix4* projection,
                               const matrix4* view, const matrix4* world) override;
    CVector3* UnprojectPoint(CVector3* point, const RenderViewport* viewport, const matrix4* projection,
                             const matrix4* view, const matrix4* world) override;
    void ScreenToRay(int x, int y, CVector3* nearPoint, CVector3* farPoint, f32 nearZ) override;

    HRESULT DrawLine2D(const POINT* from, const POINT* to, u32 colour1, u32 colour2, f32 z) override;
    HRESULT DrawLine3D(const CVector3* from, const CVector3* to, u32 colour1, u32 colour2) override;
    void DrawRect2D(const POINT* position, const POINT* size, u32 colour, f32 z) override;
    void DrawRect3D(const CVector3* position, const f32 size[2], u32 colour) override;
    void DrawQuadOutline3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                           u32 colour) override;
    HRESULT DrawTriangle3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, f32 u1, f32 v1, f32 u2, f32 v2,
                           f32 u3, f32 v3, u32 colour1, u32 colour2, u32 colour3) override;
    void DrawTriangle3DFlat(const CVector3* p1, const CVector3* p2, const CVector3* p3, u32 colour1, u32 colour2,
                            u32 colour3) override;
    HRESULT DrawTriangle2D(const POINT* p1, const POINT* p2, const POINT* p3, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3,
                           f32 v3, u32 colour1, u32 colour2, u32 colour3, f32 z) override;
    void DrawTriangle2DFlat(const POINT* p1, const POINT* p2, const POINT* p3, u32 colour1, u32 colour2, u32 colour3,
                            f32 z) override;
    void DrawQuad2DFlat(int x, int y, int width, int height, u32 colour1, u32 colour2, u32 colour3, u32 colour4,
                        f32 z) override;
    HRESULT DrawQuad2D(int x, int y, int width, int height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3, f32 u4,
                       f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override;
    HRESULT DrawQuad2DCorners(f32 x1, f32 y1, f32 x2, f32 y2, f32 x3, f32 y3, f32 x4, f32 y4, f32 u1, f32 v1, f32 u2,
                              f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3,
                              u32 colour4, f32 z) override;
    HRESULT DrawQuad2DFloat(f32 x, f32 y, f32 width, f32 height, f32 u1, f32 v1, f32 u2, f32 v2, f32 u3, f32 v3,
                            f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3, u32 colour4, f32 z) override;
    HRESULT DrawQuad3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1, f32 v1,
                       f32 u2, f32 v2, f32 u3, f32 v3, f32 u4, f32 v4, u32 colour1, u32 colour2, u32 colour3,
                       u32 colour4) override;
    void DrawQuad3DAt(const CVector3* position, const f32 size[2], f32 u1, f32 v1, f32 u2, f32 v2, u32 colour1,
                      u32 colour2, u32 colour3, u32 colour4) override;
    void DrawQuad3DAtFlat(const CVector3* position, const f32 size[2], u32 colour1, u32 colour2, u32 colour3,
                          u32 colour4) override;
    HRESULT DrawQuad3DNormalized(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, f32 u1,
                                 f32 v1, f32 u2, f32 v2, u32 colour1, u32 colour2, u32 colour3, u32 colour4) override;
    void DrawQuad3DFull(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4, u32 colour1,
                        u32 colour2, u32 colour3, u32 colour4) override;
    void DrawImageSection3D(const CVector3* p1, const CVector3* p2, const CVector3* p3, const CVector3* p4,
                            const CImageSection* section, u32 colour1, u32 colour2, u32 colour3, u32 colour4,
                            int flags) override;
    void DrawImageSectionEx(int x, int y, const CImageSection* section, u32 colour1, u32 colour2, u32 colour3,
                            u32 colour4, int width, int height, int flags, f32 z) override;
    void DrawImageSection(int x, int y, const CImageSection* section, u32 colour, int width, int height, int flags,
                          f32 z) override;
    void DrawBoxWire(const CVector3* minimum, const CVector3* maximum, u32 colour) override;
    void DrawBoundingBoxWire(const CBoundingBox* box, u32 colour) override;
    void DrawBoxSolid(const CVector3* position, const CVector3* size, u32 colour) override;
    bool SaveScreenshot(const char* file) override;

    // The renderer's own operations, after the interface's.
    virtual HRESULT CheckDeviceSupport(const D3DCAPS9* caps, u32 behaviourFlags, D3DFORMAT displayFormat);
    virtual bool ChooseDepthStencilFormat(u32 adapter, D3DDEVTYPE deviceType, D3DFORMAT displayFormat,
                                          D3DFORMAT* out);
    virtual void SelectDefaultMode(u32 adapter, AdapterRecord* adapterRecord, DeviceRecord* deviceRecord);
    virtual bool MsgProc();
    virtual bool InitDeviceObjects();
    virtual bool InvalidateDeviceObjects();
    virtual bool RestoreDeviceObjects();
    virtual bool FreeDeviceObjects();

    // The device, null until one is created.
    IDirect3DDevice9* Device() const { return device_; }

    // Device enumeration and mode selection. BuildDeviceList answers 0 when a device of
    // the requested windowed state was chosen, 1 when no adapter has a usable device, 2
    // when none has that state.
    int BuildDeviceList();
    void EnumerateDevices(AdapterRecord* adapter, u32 adapterIndex, D3DFORMAT displayFormat);
    // Chooses the adapter, device and mode for a request; false when nothing fits.
    bool FindMode(int width, int height, int depth, bool windowed);
    const std::vector<AdapterRecord>& Adapters() const { return adapters_; }
    const std::vector<DisplayMode>& DisplayModes() const { return displayModes_; }

    // Loads the renderer-owned assets from the asset loader's entries; Create calls it
    // once the device exists.
    void LoadAssets();
    // Writes the device's back buffer to file as an uncompressed 24-bit TGA image; Present
    // calls it for a pending screenshot.
    bool WriteScreenshot(const char* file);

protected:
    // Takes d3d and device as the renderer's own (it releases them in its teardown) and
    // points the state bookkeeping at the device; nulls detach without releasing.
    void UseDevice(IDirect3D9* d3d, IDirect3DDevice9* device);
    // Destroys every listed object and releases the device and the Direct3D object.
    void Cleanup3DEnvironment();
    HRESULT Initialize3DEnvironment();
    HRESULT Resize3DEnvironment();
    // Reads the back buffer's surface description.
    void ReadBackBufferDescription();
    // Switches to the windowed state and full-screen mode given; when that fails, puts
    // the previous state, window style and device back and answers false.
    bool SwitchDisplay(bool windowed, u32 width, u32 height, u32 format);

    // Makes the Direct3D object; tests put a fake of their own here.
    typedef IDirect3D9*(WINAPI* Direct3DFactory)(UINT sdkVersion);
    Direct3DFactory createDirect3D_ = &Direct3DCreate9;

    // The chosen full-screen mode.
    u32 fullscreenWidth_ = 0, fullscreenHeight_ = 0, fullscreenFormat_ = 0;
    HMODULE module_;
    IDirect3D9* d3d_ = nullptr;
    IDirect3DDevice9* device_ = nullptr;
    D3DPRESENT_PARAMETERS presentParameters_;
    D3DCAPS9 caps_;
    D3DSURFACE_DESC backBufferDescription_;
    u32 minimumDepthBits_ = 16;
    u32 minimumStencilBits_ = 0;
    int requestedWidth_ = 0, requestedHeight_ = 0, requestedDepth_ = 0;
    bool ready_ = false;
    bool canRenderWindowed_ = false;
    bool useDepthBuffer_ = true;
    bool windowed_ = true;
    bool environmentInitialised_ = false;
    u32 backBufferWidth_ = 0, backBufferHeight_ = 0;
    std::string pendingScreenshot_;
    CDX9StateDevice stateDevice_;

    // The device list, the chosen adapter (an index into it) and the current adapter,
    // device and mode with the mode's record.
    std::vector<AdapterRecord> adapters_;
    u32 chosenAdapter_ = 0;
    u32 currentAdapter_ = 0, currentDevice_ = 0, currentModeIndex_ = 0;
    const ModeRecord* currentMode_ = nullptr;
    u32 behaviourFlags_ = 0;

    // The window's menu, placement and styles while it is full screen; saved once on the
    // way in, put back on the way out.
    HMENU savedMenu_ = nullptr;
    WINDOWPLACEMENT savedPlacement_;
    LONG savedStyle_ = 0, savedExStyle_ = 0;
    bool windowStateSaved_ = false;
};
