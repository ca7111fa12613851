#pragma once
// How the engine's render-state codes and values reach Direct3D 9. The engine never passes
// Direct3D numbers through the renderer interface: a state is named by its engine code,
// its setting by a value of the shared value vocabulary (or a plain number for the numeric
// states), and this table turns the pair into one device call.
#include "quellax/core/Types.h"

// What a mapped state sets.
enum class StateTarget : u8 {
    Render,     // a device render state
    Stage,      // a texture-stage state of the stage
    Sampler,    // a sampler state of the sampler numbered like the stage
    Light,      // the enable switch of the light numbered like the stage (value 1: on)
    ClearColour // no device call: the value becomes the renderer's clear colour
};

struct DeviceStateCall {
    StateTarget target = StateTarget::Render;
    u32 state = 0; // the Direct3D state number (0 for Light and ClearColour)
    u32 value = 0; // the Direct3D value
};

// Fills out and answers true for a supported pair; answers false, leaving out as it was,
// for an unknown state code or a value the state does not accept.
bool MapRenderState(u32 state, u32 value, DeviceStateCall& out);
