/*
 * Stands in for the real device behind IStateDevice, so that tests can compare the exact calls and
 * their order. Each override formats its arguments through Record, which appends the line to calls
 * and answers with result. Material and light lines carry little of their content, so the last one
 * of each is also kept whole.
 */
#pragma once
// A state device that records every call as one line of text, and can be told to fail.
#include "quellax/lumagon/StateDevice.h"
#include <cstdio>
#include <string>
#include <vector>

class RecordingStateDevice : public IStateDevice {
public:
    std::vector<std::string> calls;
    HRESULT result = kResultOk; // what every call answers

    HRESULT SetRenderState(u32 state, u32 value) override { return Record("RS %u=%u", state, value); }
    HRESULT SetTextureStageState(u32 stage, u32 state, u32 value) override {
        return Record("TSS%u %u=%u", stage, state, value);
    }
    HRESULT SetSamplerState(u32 sampler, u32 state, u32 value) override {
        return Record("SAMP%u %u=%u", sampler, state, value);
    }
    HRESULT LightEnable(u32 index, bool enable) override { return Record("LightEnable %u %d", index, enable ? 1 : 0); }
    // Only the first matrix element goes into the line, so a test that has to tell matrices apart
    // must make m[0] differ.
    HRESULT SetTransform(u32 deviceTransform, const matrix4& matrix) override {
        return Record("Transform %u %g", deviceTransform, matrix.m[0]);
    }
    HRESULT SetViewport(const RenderViewport& v) override {
        return Record("Viewport %u %u %u %u", v.x, v.y, v.width, v.height);
    }
    HRESULT SetMaterial(const DeviceMaterial& material) override {
        lastMaterial = material;
        return Record("Material");
    }
    HRESULT SetLight(u32 index, const DeviceLight& light) override {
        lastLight = light;
        return Record("Light %u type %u", index, light.type);
    }
    HRESULT Clear(u32 flags, u32 colour, f32 z, u32 stencil) override {
        return Record("Clear %u %08X %g %u", flags, colour, z, stencil);
    }

    DeviceMaterial lastMaterial;
    DeviceLight lastLight;

private:
    // A line longer than 127 characters is cut, not overrun. The call is recorded even when result
    // is a failure.
    template <typename... Args>
    HRESULT Record(const char* format, Args... args) {
        char line[128];
        std::snprintf(line, sizeof(line), format, args...);
        calls.push_back(line);
        return result;
    }
};
