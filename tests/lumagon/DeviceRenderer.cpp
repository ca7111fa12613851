/*
 * Makes a Direct3D 9 device on a test window, fills in the renderer state that goes with it, and
 * reads drawn pixels back. The constructor does the set-up in one pass, and if it stops early
 * device_ stays null, so callers check Opened before drawing. Reset uses the presentation
 * parameters the constructor stored. TwoTriangles gives tests something to draw, and ColourNear
 * compares what Pixel returns.
 */
#include "DeviceRenderer.h"
#include <cstdlib>

namespace {

// The structure starts zeroed, so no automatic depth buffer is requested; useDepthBuffer_ is false
// to match.
D3DPRESENT_PARAMETERS PresentParameters(HWND window, D3DFORMAT format, u32 width, u32 height) {
    D3DPRESENT_PARAMETERS parameters = {};
    parameters.BackBufferWidth = width;
    parameters.BackBufferHeight = height;
    parameters.BackBufferFormat = format;
    parameters.BackBufferCount = 1;
    // With this swap effect the back buffer's contents are undefined after Present, so pixels must
    // be read before it.
    parameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    parameters.hDeviceWindow = window;
    parameters.Windowed = TRUE;
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}

} // namespace

DeviceRenderer::DeviceRenderer(u32 width, u32 height) : CDX9RenderClass(nullptr) {
    testWindow_ = CreateWindowA("STATIC", "lumagon device test", WS_OVERLAPPEDWINDOW, 0, 0, width + 32, height + 64,
                                nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    if (!testWindow_ || !d3d) return;
    D3DDISPLAYMODE desktop;
    d3d->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktop);
    presentParameters_ = PresentParameters(testWindow_, desktop.Format, width, height);
    IDirect3DDevice9* device = nullptr;
    if (FAILED(d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, testWindow_,
                                 D3DCREATE_SOFTWARE_VERTEXPROCESSING, &presentParameters_, &device))) {
        // UseDevice has not yet taken the interface over, so it is released here.
        d3d->Release();
        return;
    }
    UseDevice(d3d, device);
    // The adapter list Create would have built: the default adapter alone.
    adapters_.resize(1);
    adapters_[0].ordinal = D3DADAPTER_DEFAULT;
    currentAdapter_ = 0;
    device->GetDeviceCaps(&caps_);
    window_ = testWindow_;
    windowed_ = true;
    useDepthBuffer_ = false;
    backBufferWidth_ = width;
    backBufferHeight_ = height;
    viewport_.width = width;
    viewport_.height = height;
    ready_ = true;
    environmentInitialised_ = true;
    // Comes last, once the device, capabilities, sizes and flags are all in place.
    RestoreDeviceObjects();
}

DeviceRenderer::~DeviceRenderer() {
    // The device goes before the window it presents to.
    Destroy();
    if (testWindow_) DestroyWindow(testWindow_);
}

// Direct3D refuses a reset while default-pool resources exist, hence the three invalidations
// first. False can mean a failed reset or a failed restore.
bool DeviceRenderer::Reset() {
    InvalidateDeviceObjects();
    InvalidateAllTextures();
    InvalidateAllVertexBuffers();
    if (FAILED(device_->Reset(&presentParameters_))) return false;
    return RestoreDeviceObjects();
}

u32 DeviceRenderer::Pixel(u32 x, u32 y) {
    IDirect3DSurface9* target = nullptr;
    IDirect3DSurface9* copy = nullptr;
    // The answer on failure. A pixel that was read has a zero top byte, so it can never equal
    // this.
    u32 colour = 0xFFFFFFFF;
    if (SUCCEEDED(device_->GetRenderTarget(0, &target))) {
        D3DSURFACE_DESC description;
        target->GetDesc(&description);
        // GetRenderTargetData needs a system-memory surface of the target's own size and format.
        if (SUCCEEDED(device_->CreateOffscreenPlainSurface(description.Width, description.Height, description.Format,
                                                           D3DPOOL_SYSTEMMEM, &copy, nullptr)) &&
            SUCCEEDED(device_->GetRenderTargetData(target, copy))) {
            D3DLOCKED_RECT locked;
            if (SUCCEEDED(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY))) {
                // Rows are Pitch bytes apart, which can be more than width * 4. The target must
                // have four bytes per pixel, and x and y must lie inside it.
                const u8* row = static_cast<const u8*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch;
                const u8* pixel = row + static_cast<std::size_t>(x) * 4;
                // Bytes lie in memory as blue, green, red: 00 00 FF gives 0x00FF0000.
                colour = static_cast<u32>(pixel[0]) | static_cast<u32>(pixel[1]) << 8 | static_cast<u32>(pixel[2]) << 16;
                copy->UnlockRect();
            }
        }
        if (copy) copy->Release();
        target->Release();
    }
    return colour;
}

bool ColourNear(u32 actual, u32 expected, u32 tolerance) {
    // Stops before the top byte, so alpha is not compared.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (static_cast<u32>(std::abs(a - e)) > tolerance) return false;
    }
    return true;
}

CMesh TwoTriangles(u32 leftColour, u32 rightColour) {
    CMesh mesh;
    const f32 corners[6][2] = {{-0.9f, -0.9f}, {-0.1f, -0.9f}, {-0.9f, 0.9f},
                               {0.1f, -0.9f},  {0.9f, -0.9f},  {0.9f, 0.9f}};
    for (const auto& corner : corners) mesh.AddVertex(corner[0], corner[1], 0.5f);
    // Left keeps the indices MeshTriangle starts with; only right is pointed at vertices 3 to 5.
    MeshTriangle left, right;
    right.indices[0] = 3;
    right.indices[1] = 4;
    right.indices[2] = 5;
    for (int i = 0; i < 3; ++i) {
        left.colours[i] = leftColour;
        right.colours[i] = rightColour;
    }
    mesh.AddTriangle(left);
    mesh.AddTriangle(right);
    return mesh;
}
