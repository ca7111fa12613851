#pragma once
// The device list of the Direct3D 9 renderer: every adapter with the devices (hardware
// and reference) and display modes usable on it, as the enumeration finds them.
#include "Direct3D.h"
#include "quellax/core/Types.h"
#include <cstring>
#include <vector>

// One display mode a device can be created with.
struct ModeRecord {
    u32 width = 0, height = 0;
    // Behaviour flags for CreateDevice (the kind of vertex processing).
    u32 behaviourFlags = 0;
    D3DFORMAT format = D3DFMT_UNKNOWN;
    D3DFORMAT depthStencilFormat = D3DFMT_UNKNOWN;
};

// One device type on one display format of an adapter, with the modes it offers.
struct DeviceRecord {
    DeviceRecord() { std::memset(&caps, 0, sizeof(caps)); }

    D3DDEVTYPE type = D3DDEVTYPE_HAL;
    D3DCAPS9 caps;
    const char* name = ""; // "HAL" or "REF"
    // The device renders in a window on the adapter's desktop format.
    bool canRenderWindowed = false;
    std::vector<ModeRecord> modes;
    u32 currentMode = 0;
    // The windowed state the device is (or is to be) created with.
    bool windowed = false;
    D3DMULTISAMPLE_TYPE multisampleType = D3DMULTISAMPLE_NONE;
};

// One adapter that has at least one usable device.
struct AdapterRecord {
    AdapterRecord() {
        std::memset(&identifier, 0, sizeof(identifier));
        std::memset(&desktopMode, 0, sizeof(desktopMode));
    }

    // The adapter's number for Direct3D (adapters without devices leave gaps).
    u32 ordinal = 0;
    D3DADAPTER_IDENTIFIER9 identifier;
    D3DDISPLAYMODE desktopMode;
    std::vector<DeviceRecord> devices;
    u32 currentDevice = 0;
};

// The order of display modes: the greater Direct3D format number first, then width and
// height ascending. True when a goes before b.
bool CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b);
