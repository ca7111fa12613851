/*
 * Remembers the render states, transforms, material and lights asked of the renderer and passes
 * them to the device. SetState goes through a cache keyed by state and stage, and Apply has
 * MapRenderState translate the engine's codes before it picks the device call. The other setters
 * store their value before they look for a device, so Restore can later replay everything to a
 * device that has lost it. Blend presets are tables of SetState calls and so share the same cache.
 * The free functions at the end clip viewports and convert colours, materials and lights to the
 * device's form.
 */
#include "RenderStates.h"
#include "RenderStateTable.h"
#include "quellax/core/Log.h"
#include <cstddef>

namespace {

// Indexed by the engine's transform type, so the order must follow that numbering. In Direct3D 9,
// 256 is the world matrix, 3 the projection, 2 the view, and 16 and 17 the texture matrices of
// stages 0 and 1.
const u32 kDeviceTransforms[CRenderStates::kTransformCount] = {256, 3, 2, 16, 17};

// One SetState call of a blend preset.
struct PresetStep {
    // The same order as SetState's parameters; the rows of the tables below rely on it.
    u32 state, value, stage;
};

// The state codes of the presets, by name, to keep the tables readable.
enum : u32 {
    // Each number is a row index of kStates in RenderStateTable.cpp, so the two must change
    // together.
    kAlphaBlending = 3,
    kAlphaTest = 4,
    kSourceBlend = 5,
    kDestinationBlend = 6,
    kColourOp = 7,
    kColourArg1 = 8,
    kColourArg2 = 9,
    kAlphaOp = 10,
    kAlphaArg1 = 11,
    kAlphaArg2 = 12,
    kAlphaReference = 14,
    kAlphaFunction = 15,
};
// Engine values, not Direct3D ones: on is 0 and off is 1, and the state table turns them into 1
// and 0. The meaning depends on the state: for a texture operation, kOff maps to device value 1,
// which disables the stage.
enum : u32 {
    kOn = 0,
    kOff = 1,
    kOne = 2,
    kSourceAlpha = 4,
    kInverseSourceAlpha = 5,
    kDiffuse = 10,
    kTexture = 11,
    kModulate = 12,
    kSelectArg1 = 13,
    kGreaterEqual = 17,
};

// Every preset ends by switching stage 1 off.
#define STAGE1_OFF {kColourOp, kOff, 1}, {kAlphaOp, kOff, 1}
// Colour and alpha both texture times vertex colour.
#define MODULATE_BOTH                                                                                                  \
    {kColourOp, kModulate, 0}, {kColourArg1, kTexture, 0}, {kColourArg2, kDiffuse, 0},                                 \
        {kAlphaOp, kModulate, 0}, {kAlphaArg1, kTexture, 0}, {kAlphaArg2, kDiffuse, 0}
// Blending without the alpha test.
#define BLENDED(source, destination)                                                                                   \
    {kAlphaTest, kOff, 0}, {kAlphaBlending, kOn, 0}, {kSourceBlend, source, 0}, {kDestinationBlend, destination, 0},   \
        MODULATE_BOTH, STAGE1_OFF
// Pixels whose alpha is below 8 are discarded.
#define ALPHA_AT_LEAST_8 {kAlphaFunction, kGreaterEqual, 0}, {kAlphaReference, 8, 0}

// Blend factors are left out because they have no effect while blending is off. The alpha
// operation selects its first argument only, so no second one is set.
const PresetStep kOpaqueTextured[] = {
    {kAlphaTest, kOff, 0},      {kAlphaBlending, kOff, 0},
    {kColourOp, kModulate, 0},  {kColourArg1, kTexture, 0}, {kColourArg2, kDiffuse, 0},
    {kAlphaOp, kSelectArg1, 0}, {kAlphaArg1, kTexture, 0},
    STAGE1_OFF,
};
const PresetStep kOpaqueVertexColour[] = {
    {kAlphaTest, kOff, 0},        {kAlphaBlending, kOff, 0},
    {kColourOp, kSelectArg1, 0},  {kColourArg1, kDiffuse, 0},
    {kAlphaOp, kSelectArg1, 0},   {kAlphaArg1, kDiffuse, 0},
    STAGE1_OFF,
};
// The alpha function and reference are set here because the test is on; presets that switch it off
// leave both as they were.
const PresetStep kAlphaTested[] = {
    {kAlphaTest, kOn, 0}, {kAlphaBlending, kOff, 0}, MODULATE_BOTH, STAGE1_OFF, ALPHA_AT_LEAST_8,
};
const PresetStep kAlphaBlended[] = {BLENDED(kSourceAlpha, kInverseSourceAlpha)};
// Source and destination are both taken in full and summed, so alpha does not weaken the result;
// kAdditiveByAlpha scales the source by its alpha first.
const PresetStep kAdditive[] = {BLENDED(kOne, kOne)};
const PresetStep kAlphaTestedBlended[] = {
    {kAlphaTest, kOn, 0},       {kAlphaBlending, kOn, 0},
    {kSourceBlend, kSourceAlpha, 0}, {kDestinationBlend, kInverseSourceAlpha, 0},
    ALPHA_AT_LEAST_8,           MODULATE_BOTH,
    STAGE1_OFF,
};
const PresetStep kAdditiveByAlpha[] = {BLENDED(kSourceAlpha, kOne)};

#undef STAGE1_OFF
#undef MODULATE_BOTH
#undef BLENDED
#undef ALPHA_AT_LEAST_8

struct Preset {
    const PresetStep* steps;
    std::size_t count;
};
#define PRESET(table) {table, sizeof(table) / sizeof(table[0])}
// The position is the preset number minus one, so moving a row changes what callers get for a
// given number.
const Preset kPresets[] = {PRESET(kOpaqueTextured), PRESET(kOpaqueVertexColour), PRESET(kAlphaTested),
                           PRESET(kAlphaBlended),   PRESET(kAdditive),           PRESET(kAlphaTestedBlended),
                           PRESET(kAdditiveByAlpha)};
#undef PRESET

} // namespace

CRenderStates::CRenderStates() {
    // The texture-stage transforms get no value from device creation: they start as the
    // identity like the others, so that a replay gives the device something sensible.
    for (matrix4& transform : transforms_) transform.setIdentity();
}

HRESULT CRenderStates::Apply(u32 state, u32 value, u32 stage) {
    DeviceStateCall call;
    // kResultFail marks a pair the table does not accept, which SetState logs. A missing device
    // gives kResultInvalidCall instead and is not logged.
    if (!MapRenderState(state, value, call)) return kResultFail;
    // Handled before the device check, because the clear colour is only kept here until Clear uses
    // it and can be set without a device.
    if (call.target == StateTarget::ClearColour) {
        clearColour_ = call.value;
        return kResultOk;
    }
    if (!device_) return kResultInvalidCall;
    switch (call.target) {
    case StateTarget::Render:
        return device_->SetRenderState(call.state, call.value);
    case StateTarget::Stage:
        return device_->SetTextureStageState(stage, call.state, call.value);
    case StateTarget::Sampler:
        return device_->SetSamplerState(stage, call.state, call.value);
    case StateTarget::Light:
        // The table has already turned the engine's on, 0, into 1, so a nonzero value here enables
        // the light numbered by stage.
        return device_->LightEnable(stage, call.value != 0);
    case StateTarget::ClearColour:
        break;
    }
    return kResultOk;
}

bool CRenderStates::SetState(u32 state, u32 value, u32 stage) {
    // The stage is part of the key, so the same state on stages 0 and 1 is remembered separately.
    const std::pair<u32, u32> key(state, stage);
    Cache::iterator cached = cache_.find(key);
    if (cached != cache_.end() && cached->second == value) return true;
    HRESULT result = Apply(state, value, stage);
    // Remembered whatever the device said: an unsupported value repeated is not logged
    // again, and Restore replays exactly what was asked for.
    cache_[key] = value;
    if (result == kResultFail)
        Log("CDX9RenderClass::SetState not supported (%d - %d - Stage %d)", static_cast<int>(state),
            static_cast<int>(value), static_cast<int>(stage));
    return result >= 0;
}

void CRenderStates::Restore() {
    Cache replay;
    // Emptying the cache first is what makes the replay reach the device: with the old entries in
    // place, SetState would find every value unchanged and return at once. It also keeps SetState
    // from writing to the container being walked.
    replay.swap(cache_);
    for (const Cache::value_type& entry : replay) SetState(entry.first.first, entry.second, entry.first.second);
    for (u32 type = 0; type < kTransformCount; ++type) {
        // SetTransform writes into transforms_, so it is given a copy rather than a pointer to the
        // very element it assigns; the material and lights below are treated alike.
        const matrix4 transform = transforms_[type];
        SetTransform(type, &transform);
    }
    const RenderMaterial material = material_;
    SetMaterial(&material);
    for (u32 index = 0; index < kLightCount; ++index) {
        if (lights_[index].type == 0) continue;
        const RenderLight light = lights_[index];
        SetLight(static_cast<int>(index), &light);
    }
}

HRESULT CRenderStates::SetTransform(u32 type, const matrix4* matrix) {
    if (type >= kTransformCount || !matrix) return kResultInvalidCall;
    // Stored before the device check, so a matrix set without a device still reaches one through
    // Restore, although this call reports kResultInvalidCall.
    transforms_[type] = *matrix;
    if (!device_) return kResultInvalidCall;
    return device_->SetTransform(kDeviceTransforms[type], *matrix);
}

matrix4* CRenderStates::GetTransform(matrix4* out, u32 type) const {
    if (out && type < kTransformCount) *out = transforms_[type];
    return out;
}

bool CRenderStates::SetMaterial(const RenderMaterial* material) {
    if (!material) return false;
    material_ = *material;
    if (!device_) return false;
    return device_->SetMaterial(ToDeviceMaterial(*material)) >= 0;
}

bool CRenderStates::SetLight(int index, const RenderLight* light) {
    // The cast also catches negative indices: -1 becomes 4294967295, which fails the range test.
    if (static_cast<u32>(index) >= kLightCount || !light) return false;
    lights_[index] = *light;
    // The device keeps the light it had in this slot, and Restore skips the slot from now on.
    // Switching a light on or off is a separate state that goes through SetState.
    if (light->type == 0) return true; // an empty slot: nothing for the device
    if (light->type > 3) {
        Log("CDX9RenderClass::SetLight unknown light type %u (light %d)", light->type, index);
        return false;
    }
    if (!device_) return false;
    return device_->SetLight(static_cast<u32>(index), ToDeviceLight(*light)) >= 0;
}

void CRenderStates::SetBlendPreset(u32 preset) {
    // Presets count from 1, so 0 and numbers above 7 change nothing.
    if (preset < 1 || preset > sizeof(kPresets) / sizeof(kPresets[0])) return;
    const Preset& steps = kPresets[preset - 1];
    for (std::size_t i = 0; i < steps.count; ++i)
        SetState(steps.steps[i].state, steps.steps[i].value, steps.steps[i].stage);
}

void CRenderStates::Clear(bool target, bool depth, bool hasDepthBuffer, u32 stencilBits) {
    if (!device_) return;
    u32 flags = 0;
    if (target) flags |= 1;
    // A depth request without a depth buffer is dropped, because Direct3D 9 would fail the whole
    // clear, colour included. The bits are its own: 1 target, 2 depth, 4 stencil.
    if (depth && hasDepthBuffer) flags |= 2;
    // Stencil has no request flag of its own: it is cleared to 0 whenever the buffer has stencil
    // bits, even if target and depth are both false.
    if (stencilBits != 0) flags |= 4;
    if (flags != 0) device_->Clear(flags, clearColour_, 1.0f, 0);
}

RenderViewport ClipViewport(const RenderViewport& viewport, u32 width, u32 height) {
    RenderViewport clipped = viewport;
    // The origin is limited first, so that the subtractions below cannot go under 0. On a target
    // 640 wide, x 700 becomes 640 with width 0, and x 600 with width 100 keeps x and gets width
    // 40.
    if (clipped.x >= width) {
        clipped.x = width;
        clipped.width = 0;
    }
    if (clipped.y >= height) {
        clipped.y = height;
        clipped.height = 0;
    }
    // Compared as differences, so that a huge width cannot wrap around past the edge.
    if (clipped.width > width - clipped.x) clipped.width = width - clipped.x;
    if (clipped.height > height - clipped.y) clipped.height = height - clipped.y;
    return clipped;
}

u32 DeviceTransformOf(u32 type) { return type < CRenderStates::kTransformCount ? kDeviceTransforms[type] : 0; }

// Splits the packed bytes, alpha highest, and scales each to 0 to 1: 0x80FF0000 gives alpha 128 /
// 255, about 0.502, red 1, and green and blue 0.
ColourValue ToColourValue(u32 argb) {
    ColourValue colour;
    colour.a = static_cast<f32>((argb >> 24) & 0xFF) / 255.0f;
    colour.r = static_cast<f32>((argb >> 16) & 0xFF) / 255.0f;
    colour.g = static_cast<f32>((argb >> 8) & 0xFF) / 255.0f;
    colour.b = static_cast<f32>(argb & 0xFF) / 255.0f;
    return colour;
}

DeviceMaterial ToDeviceMaterial(const RenderMaterial& material) {
    DeviceMaterial out;
    out.diffuse = ToColourValue(material.diffuse);
    out.ambient = ToColourValue(material.ambient);
    out.specular = ToColourValue(material.specular);
    out.emissive = ToColourValue(material.emissive);
    out.power = material.power;
    return out;
}

DeviceLight ToDeviceLight(const RenderLight& light) {
    DeviceLight out;
    // Copied without translation, so the engine's types 1 to 3 must be the device's own numbers;
    // SetLight turns away the others before it converts a light.
    out.type = light.type;
    out.diffuse = ToColourValue(light.diffuse);
    out.specular = ToColourValue(light.specular);
    out.ambient = ToColourValue(light.ambient);
    out.position[0] = light.positionX;
    out.position[1] = light.positionY;
    out.position[2] = light.positionZ;
    out.direction[0] = light.directionX;
    out.direction[1] = light.directionY;
    out.direction[2] = light.directionZ;
    out.range = light.range;
    out.falloff = light.falloff;
    out.attenuation0 = light.attenuation0;
    out.attenuation1 = light.attenuation1;
    out.attenuation2 = light.attenuation2;
    out.theta = light.theta;
    out.phi = light.phi;
    return out;
}
