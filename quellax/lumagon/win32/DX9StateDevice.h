/*
 * Forwards each IStateDevice call to one Direct3D 9 device, which SetDevice may exchange at any
 * time. The object may exist without a device, but the forwarding calls need one.
 */
#pragma once
// The state bookkeeping's device calls on a Direct3D 9 device.
#include "Direct3D.h"
#include "quellax/lumagon/StateDevice.h"

class CDX9StateDevice : public IStateDevice {
public:
    explicit CDX9StateDevice(IDirect3DDevice9* device = nullptr) : device_(device) {}
    void SetDevice(IDirect3DDevice9* device) { device_ = device; }
    IDirect3DDevice9* Device() const { return device_; }

    HRESULT SetRenderState(u32 state, u32 value) override;
    HRESULT SetTextureStageState(u32 stage, u32 state, u32 value) override;
    HRESULT SetSamplerState(u32 sampler, u32 state, u32 value) override;
    HRESULT LightEnable(u32 index, bool enable) override;
    HRESULT SetTransform(u32 deviceTransform, const matrix4& matrix) override;
    HRESULT SetViewport(const RenderViewport& viewport) override;
    HRESULT SetMaterial(const DeviceMaterial& material) override;
    HRESULT SetLight(u32 index, const DeviceLight& light) override;
    HRESULT Clear(u32 flags, u32 colour, f32 z, u32 stencil) override;

private:
    // Borrowed: neither the constructor nor SetDevice takes a reference and nothing here releases
    // one, so the device's owner must keep it alive while it is set.
    IDirect3DDevice9* device_;
};
