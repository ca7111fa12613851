#pragma once
// The Direct3D 9 renderer on a small windowed device of the test's own, read back pixel
// by pixel. The device is made here rather than through Create, and handed to the
// renderer as its own.
#include "quellax/lumagon/win32/Direct3D.h"

#include "quellax/graphics/Mesh.h"
#include "quellax/lumagon/win32/DX9RenderClass.h"

class DeviceRenderer : public CDX9RenderClass {
public:
    static constexpr u32 kSize = 64;

    // A back buffer of width x height; the default is the small square most tests read.
    explicit DeviceRenderer(u32 width = kSize, u32 height = kSize);
    ~DeviceRenderer() override;

    // Whether the device could be made.
    bool Opened() const { return device_ != nullptr; }
    // Resets the device as a lost device is: everything in the default pool is released
    // first, and the renderer restores its states and buffers afterwards.
    bool Reset();
    // The colour of one pixel of the render target, 0x00RRGGBB.
    u32 Pixel(u32 x, u32 y);

    // Where the renderer finds the image loader and the asset loader.
    void UseEnvironment(IEnvironment* environment) { environment_ = environment; }

    // Brackets drawing straight on the device.
    void Begin() { device_->BeginScene(); }
    void End() { device_->EndScene(); }

private:
    HWND testWindow_ = nullptr;
};

// Whether two 0x00RRGGBB colours differ by at most tolerance in every channel.
bool ColourNear(u32 actual, u32 expected, u32 tolerance);

// Two flat-coloured triangles, one in each half of the clip space.
CMesh TwoTriangles(u32 leftColour = 0xFFFF0000, u32 rightColour = 0xFF00FF00);
