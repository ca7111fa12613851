#pragma once
// The renderer's state bookkeeping: the render-state cache, the clear colour, the five
// stored transforms, the material and the eight lights. Everything set here is
// remembered, so that a device reset (or a device that comes later) gets it all back
// through Restore, and a state set to the value it already has costs no device call.
#include "StateDevice.h"
#include "quellax/core/Types.h"
#include <map>
#include <utility>

class CRenderStates {
public:
    static const u32 kTransformCount = 5;
    static const u32 kLightCount = 8;

    // Transforms are the identity, material and lights zero (no light), the clear colour
    // opaque black, the cache empty, no device.
    CRenderStates();

    // The device the states go to; null while there is none. States set without a
    // device are remembered (and answered as failed) and reach the device on Restore.
    void SetDevice(IStateDevice* device) { device_ = device; }
    IStateDevice* Device() const { return device_; }

    // One engine state with its value on a stage. Answers false for a pair the device
    // does not take (logged) or a failed device call; either way the value is cached.
    bool SetState(u32 state, u32 value, u32 stage);
    // Empties the cache and sets every cached state again in key order (state code, then
    // stage), then the five transforms, the material and every light of a type other
    // than 0.
    void Restore();

    // Stores and sets a transform of type 0 to 4; other types and a null matrix change
    // nothing and answer an invalid-call result.
    HRESULT SetTransform(u32 type, const matrix4* matrix);
    // Copies a stored transform into out; out is left as it is for other types.
    matrix4* GetTransform(matrix4* out, u32 type) const;

    bool SetMaterial(const RenderMaterial* material);
    // Stores the light in slot index (0 to 7) and gives it to the device. Other indices,
    // negative ones included, answer false and store nothing.
    bool SetLight(int index, const RenderLight* light);

    // The SetState sequence of a blend preset (1 to 7); other numbers set nothing.
    void SetBlendPreset(u32 preset);

    // Clears the whole target with the clear colour, depth 1.0 and stencil 0, as far as
    // the flags ask: target, depth when the renderer has a depth buffer, stencil when it
    // asks for stencil bits.
    void Clear(bool target, bool depth, bool hasDepthBuffer, u32 stencilBits);

    u32 ClearColour() const { return clearColour_; }
    const RenderMaterial& Material() const { return material_; }
    const RenderLight& Light(u32 index) const { return lights_[index]; }

    typedef std::map<std::pair<u32, u32>, u32> Cache; // (state, stage) -> value
    const Cache& Cached() const { return cache_; }

private:
    HRESULT Apply(u32 state, u32 value, u32 stage);

    IStateDevice* device_ = nullptr;
    Cache cache_;
    u32 clearColour_ = 0xFF000000;
    matrix4 transforms_[kTransformCount];
    RenderMaterial material_;
    RenderLight lights_[kLightCount];
};

// The viewport as the device gets it: clipped to a back buffer of width x height.
RenderViewport ClipViewport(const RenderViewport& viewport, u32 width, u32 height);

// The Direct3D transform number of a stored transform type (0 to 4).
u32 DeviceTransformOf(u32 type);
