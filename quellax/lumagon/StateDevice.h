#pragma once
// The device calls that the renderer's state bookkeeping makes, as a seam: the Direct3D 9
// renderer puts its device behind it, and tests put a recorder there. Results are the
// device's own result codes.
#include "quellax/core/IRenderer.h"
#include "quellax/graphics/Matrix4.h"
#include "quellax/core/Types.h"

// A colour as the fixed-function pipeline takes it: four floats from 0 to 1.
struct ColourValue {
    f32 r = 0, g = 0, b = 0, a = 0;
};

// An 0xAARRGGBB colour with each byte divided by 255.
ColourValue ToColourValue(u32 argb);

// A material in the device's terms.
struct DeviceMaterial {
    ColourValue diffuse, ambient, specular, emissive;
    f32 power = 0;
};

// A light in the device's terms; type is 1 point, 2 spot or 3 directional.
struct DeviceLight {
    u32 type = 0;
    ColourValue diffuse, specular, ambient;
    f32 position[3] = {0, 0, 0};
    f32 direction[3] = {0, 0, 0};
    f32 range = 0, falloff = 0;
    f32 attenuation0 = 0, attenuation1 = 0, attenuation2 = 0;
    f32 theta = 0, phi = 0;
};

DeviceMaterial ToDeviceMaterial(const RenderMaterial& material);
DeviceLight ToDeviceLight(const RenderLight& light);

// Result codes the bookkeeping itself produces.
const HRESULT kResultOk = 0;
const HRESULT kResultFail = static_cast<HRESULT>(0x80004005);        // E_FAIL: not supported
const HRESULT kResultInvalidCall = static_cast<HRESULT>(0x8876086C); // D3DERR_INVALIDCALL

class IStateDevice {
public:
    virtual HRESULT SetRenderState(u32 state, u32 value) = 0;
    virtual HRESULT SetTextureStageState(u32 stage, u32 state, u32 value) = 0;
    virtual HRESULT SetSamplerState(u32 sampler, u32 state, u32 value) = 0;
    virtual HRESULT LightEnable(u32 index, bool enable) = 0;
    // deviceTransform is the Direct3D transform number (256 world, 2 view, 3 projection, ...).
    virtual HRESULT SetTransform(u32 deviceTransform, const matrix4& matrix) = 0;
    virtual HRESULT SetViewport(const RenderViewport& viewport) = 0;
    virtual HRESULT SetMaterial(const DeviceMaterial& material) = 0;
    virtual HRESULT SetLight(u32 index, const DeviceLight& light) = 0;
    // flags: 1 target, 2 depth, 4 stencil.
    virtual HRESULT Clear(u32 flags, u32 colour, f32 z, u32 stencil) = 0;

protected:
    ~IStateDevice() = default;
};
