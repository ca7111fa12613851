/*
 * Turns plain numbers and records into Direct3D 9 calls. Codes are cast to the Direct3D
 * enumerations; matrices, viewports, materials and lights are copied field by field into a local
 * Direct3D structure whose address is passed on. Each method makes one device call and returns its
 * HRESULT unchanged, so judging a failure is left to the caller. Nothing is cached or checked on
 * the way, and a device must have been set before the first call.
 */
#include "DX9StateDevice.h"

namespace {

D3DCOLORVALUE ToD3D(const ColourValue& colour) {
    D3DCOLORVALUE out;
    out.r = colour.r;
    out.g = colour.g;
    out.b = colour.b;
    out.a = colour.a;
    return out;
}

D3DVECTOR ToD3D(const f32 xyz[3]) {
    D3DVECTOR out;
    out.x = xyz[0];
    out.y = xyz[1];
    out.z = xyz[2];
    return out;
}

} // namespace

HRESULT CDX9StateDevice::SetRenderState(u32 state, u32 value) {
    return device_->SetRenderState(static_cast<D3DRENDERSTATETYPE>(state), value);
}

HRESULT CDX9StateDevice::SetTextureStageState(u32 stage, u32 state, u32 value) {
    return device_->SetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(state), value);
}

HRESULT CDX9StateDevice::SetSamplerState(u32 sampler, u32 state, u32 value) {
    return device_->SetSamplerState(sampler, static_cast<D3DSAMPLERSTATETYPE>(state), value);
}

HRESULT CDX9StateDevice::LightEnable(u32 index, bool enable) { return device_->LightEnable(index, enable); }

HRESULT CDX9StateDevice::SetTransform(u32 deviceTransform, const matrix4& matrix) {
    D3DMATRIX out;
    // Row by row with no transposition: element 6 goes to m[1][2], element 12 to m[3][0].
    for (int i = 0; i < 16; ++i) out.m[i / 4][i % 4] = matrix.m[i];
    return device_->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(deviceTransform), &out);
}

HRESULT CDX9StateDevice::SetViewport(const RenderViewport& viewport) {
    D3DVIEWPORT9 out;
    out.X = viewport.x;
    out.Y = viewport.y;
    out.Width = viewport.width;
    out.Height = viewport.height;
    out.MinZ = viewport.minZ;
    out.MaxZ = viewport.maxZ;
    return device_->SetViewport(&out);
}

HRESULT CDX9StateDevice::SetMaterial(const DeviceMaterial& material) {
    D3DMATERIAL9 out;
    out.Diffuse = ToD3D(material.diffuse);
    out.Ambient = ToD3D(material.ambient);
    out.Specular = ToD3D(material.specular);
    out.Emissive = ToD3D(material.emissive);
    out.Power = material.power;
    return device_->SetMaterial(&out);
}

HRESULT CDX9StateDevice::SetLight(u32 index, const DeviceLight& light) {
    // The structure starts uninitialized, so every field has to be filled, even those that a light
    // of this type does not use.
    D3DLIGHT9 out;
    out.Type = static_cast<D3DLIGHTTYPE>(light.type);
    out.Diffuse = ToD3D(light.diffuse);
    out.Specular = ToD3D(light.specular);
    out.Ambient = ToD3D(light.ambient);
    out.Position = ToD3D(light.position);
    out.Direction = ToD3D(light.direction);
    out.Range = light.range;
    out.Falloff = light.falloff;
    out.Attenuation0 = light.attenuation0;
    out.Attenuation1 = light.attenuation1;
    out.Attenuation2 = light.attenuation2;
    out.Theta = light.theta;
    out.Phi = light.phi;
    return device_->SetLight(index, &out);
}

HRESULT CDX9StateDevice::Clear(u32 flags, u32 colour, f32 z, u32 stencil) {
    // No rectangles and a null list make Direct3D clear the whole viewport.
    return device_->Clear(0, nullptr, flags, colour, z, stencil);
}
