// Device enumeration and mode selection of the Direct3D 9 renderer: the list of adapters
// with their devices and modes, the default mode of each device, and the search for the
// mode that fits a request.
#include "DX9Formats.h"
#include "DX9RenderClass.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/ImageData.h"
#include <algorithm>

namespace {

// Tried for every adapter, in this order.
const D3DFORMAT kDisplayFormats[] = {D3DFMT_A1R5G5B5, D3DFMT_A2R10G10B10, D3DFMT_A8R8G8B8,
                                     D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,    D3DFMT_X8R8G8B8};

struct DeviceType {
    D3DDEVTYPE type;
    const char* name;
};
const DeviceType kDeviceTypes[] = {{D3DDEVTYPE_HAL, "HAL"}, {D3DDEVTYPE_REF, "REF"}};

// Distinct modes kept per adapter and display format.
const u32 kMaxModes = 100;

const u32 kDefaultWidth = 640, kDefaultHeight = 480;

// Kinds of vertex processing, best first, for devices with hardware transform and lighting.
const u32 kPureHardwareVertexProcessing = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_PUREDEVICE;
const u32 kHardwareBehaviours[] = {kPureHardwareVertexProcessing, D3DCREATE_HARDWARE_VERTEXPROCESSING,
                                   D3DCREATE_MIXED_VERTEXPROCESSING, D3DCREATE_SOFTWARE_VERTEXPROCESSING};

static_assert(kPureHardwareVertexProcessing == 0x50 && D3DCREATE_HARDWARE_VERTEXPROCESSING == 0x40 &&
                  D3DCREATE_MIXED_VERTEXPROCESSING == 0x80 && D3DCREATE_SOFTWARE_VERTEXPROCESSING == 0x20,
              "behaviour flags");

// Depth/stencil candidates in the order tried, with the most depth and stencil bits a
// request may ask for and still take the candidate.
struct DepthStencilCandidate {
    D3DFORMAT format;
    u32 maxDepthBits;
    u32 maxStencilBits;
};
const DepthStencilCandidate kDepthStencilCandidates[] = {
    {D3DFMT_D16, 16, 0},     {D3DFMT_D15S1, 15, 1},   {D3DFMT_D24X8, 24, 0},
    {D3DFMT_D24S8, 24, 8},   {D3DFMT_D24X4S4, 24, 4}, {D3DFMT_D32, 32, 0},
};

// Whether a display format fits a requested colour depth for the default mode.
bool FitsDepth(D3DFORMAT format, int depth) {
    switch (depth) {
    case 24:
    case 32: return format == D3DFMT_R8G8B8 || format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8;
    case 16: return format == D3DFMT_R5G6B5 || format == D3DFMT_X1R5G5B5 || format == D3DFMT_A1R5G5B5;
    default: return false;
    }
}

// Whether FindMode takes a mode of this format for a request of depth bits.
bool TakesMode(D3DFORMAT format, int depth) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: return true;
    case D3DFMT_R8G8B8: return depth == 24 || depth == 32;
    case D3DFMT_R5G6B5: return depth == 16;
    default: return false;
    }
}

// One display format of the mode table, as one device type can use it.
struct FormatChoice {
    D3DFORMAT format = D3DFMT_UNKNOWN;
    bool confirmed = false;
    u32 behaviourFlags = 0;
    D3DFORMAT depthStencilFormat = D3DFMT_UNKNOWN;
};

} // namespace

bool CompareDisplayModes(const D3DDISPLAYMODE& a, const D3DDISPLAYMODE& b) {
    if (a.Format != b.Format) return a.Format > b.Format;
    if (a.Width != b.Width) return a.Width < b.Width;
    return a.Height < b.Height;
}

int CDX9RenderClass::BuildDeviceList() {
    canRenderWindowed_ = false;
    adapters_.clear();
    displayModes_.clear();
    currentMode_ = nullptr;
    if (!d3d_) return 1;

    const u32 adapterCount = d3d_->GetAdapterCount();
    for (u32 ordinal = 0; ordinal < adapterCount; ++ordinal) {
        AdapterRecord adapter;
        adapter.ordinal = ordinal;
        d3d_->GetAdapterIdentifier(ordinal, 0, &adapter.identifier);
        d3d_->GetAdapterDisplayMode(ordinal, &adapter.desktopMode);
        for (D3DFORMAT format : kDisplayFormats)
            EnumerateDevices(&adapter, static_cast<u32>(adapters_.size()), format);
        if (!adapter.devices.empty()) adapters_.push_back(adapter);
    }
    if (adapters_.empty()) return 1;

    if (windowed_ && !canRenderWindowed_) {
        Log("BuildDeviceList: no device renders in a window on this desktop, using full screen");
        windowed_ = false;
    }

    for (u32 a = 0; a < adapters_.size(); ++a) {
        std::vector<DeviceRecord>& devices = adapters_[a].devices;
        for (u32 d = 0; d < devices.size(); ++d) {
            if (devices[d].windowed != windowed_) continue;
            adapters_[a].currentDevice = d;
            chosenAdapter_ = a;
            return 0;
        }
    }
    return 2;
}

void CDX9RenderClass::EnumerateDevices(AdapterRecord* adapter, u32 adapterIndex, D3DFORMAT displayFormat) {
    const u32 ordinal = adapter->ordinal;

    // The distinct modes of this format: refresh rates collapse, at most kMaxModes.
    std::vector<D3DDISPLAYMODE> modes;
    std::vector<D3DFORMAT> formats;
    const u32 modeCount = d3d_->GetAdapterModeCount(ordinal, displayFormat);
    for (u32 i = 0; i < modeCount; ++i) {
        D3DDISPLAYMODE mode;
        if (FAILED(d3d_->EnumAdapterModes(ordinal, displayFormat, i, &mode))) continue;
        mode.RefreshRate = 0;
        bool known = false;
        for (const D3DDISPLAYMODE& seen : modes)
            known = known || (seen.Width == mode.Width && seen.Height == mode.Height && seen.Format == mode.Format);
        if (known) continue;
        if (modes.size() >= kMaxModes) continue;
        modes.push_back(mode);
        if (std::find(formats.begin(), formats.end(), mode.Format) == formats.end()) formats.push_back(mode.Format);
    }
    std::sort(modes.begin(), modes.end(), CompareDisplayModes);

    for (const DeviceType& deviceType : kDeviceTypes) {
        DeviceRecord device;
        device.type = deviceType.type;
        device.name = deviceType.name;
        d3d_->GetDeviceCaps(ordinal, deviceType.type, &device.caps);

        std::vector<FormatChoice> choices(formats.size());
        for (size_t f = 0; f < formats.size(); ++f) {
            FormatChoice& choice = choices[f];
            choice.format = formats[f];
            if (FAILED(d3d_->CheckDeviceType(ordinal, deviceType.type, choice.format, choice.format, FALSE)))
                continue;
            const bool hardwareTransform = (device.caps.DevCaps & D3DDEVCAPS_HWTRANSFORMANDLIGHT) != 0;
            const bool pure = (device.caps.DevCaps & D3DDEVCAPS_PUREDEVICE) != 0;
            for (u32 behaviour : kHardwareBehaviours) {
                if (!hardwareTransform && behaviour != D3DCREATE_SOFTWARE_VERTEXPROCESSING) continue;
                if (behaviour == kPureHardwareVertexProcessing && !pure) continue;
                if (CheckDeviceSupport(&device.caps, behaviour, choice.format) < 0) continue;
                choice.behaviourFlags = behaviour;
                choice.confirmed = true;
                break;
            }
            if (choice.confirmed && useDepthBuffer_ &&
                !ChooseDepthStencilFormat(ordinal, deviceType.type, choice.format, &choice.depthStencilFormat))
                choice.confirmed = false;
        }

        for (const D3DDISPLAYMODE& mode : modes) {
            for (const FormatChoice& choice : choices) {
                if (choice.format != mode.Format || !choice.confirmed) continue;
                ModeRecord record;
                record.width = mode.Width;
                record.height = mode.Height;
                record.behaviourFlags = choice.behaviourFlags;
                record.format = mode.Format;
                record.depthStencilFormat = choice.depthStencilFormat;
                device.modes.push_back(record);
                DisplayMode listed;
                listed.width = mode.Width;
                listed.height = mode.Height;
                listed.format = PixelFormatOf(mode.Format);
                displayModes_.push_back(listed);
            }
        }

        // A device renders in a window when it takes the desktop format as display and
        // back-buffer format windowed: a windowed back buffer always has the desktop
        // format, whatever depth the request names. Its windowed state starts as the
        // request's, so that a windowed request picks it and a full-screen one does not
        // turn windowed on a retry.
        const D3DFORMAT desktop = adapter->desktopMode.Format;
        device.canRenderWindowed = !device.modes.empty() &&
                                   SUCCEEDED(d3d_->CheckDeviceType(ordinal, deviceType.type, desktop, desktop, TRUE));
        device.windowed = device.canRenderWindowed && windowed_;

        SelectDefaultMode(adapterIndex, adapter, &device);
        if (!device.modes.empty()) adapter->devices.push_back(device);
    }
}

bool CDX9RenderClass::ChooseDepthStencilFormat(u32 adapter, D3DDEVTYPE deviceType, D3DFORMAT displayFormat,
                                               D3DFORMAT* out) {
    if (!d3d_ || !out) return false;
    for (const DepthStencilCandidate& candidate : kDepthStencilCandidates) {
        if (minimumDepthBits_ > candidate.maxDepthBits) continue;
        if (minimumStencilBits_ > candidate.maxStencilBits) continue;
        if (FAILED(d3d_->CheckDeviceFormat(adapter, deviceType, displayFormat, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                           candidate.format)))
            continue;
        if (FAILED(d3d_->CheckDepthStencilMatch(adapter, deviceType, displayFormat, displayFormat, candidate.format)))
            continue;
        *out = candidate.format;
        return true;
    }
    return false;
}

void CDX9RenderClass::SelectDefaultMode(u32 adapter, AdapterRecord* adapterRecord, DeviceRecord* deviceRecord) {
    deviceRecord->currentMode = 0;
    for (u32 m = 0; m < deviceRecord->modes.size(); ++m) {
        const ModeRecord& mode = deviceRecord->modes[m];
        if (mode.width != kDefaultWidth || mode.height != kDefaultHeight) continue;
        if (!FitsDepth(mode.format, requestedDepth_)) continue;
        deviceRecord->currentMode = m;
        fullscreenWidth_ = kDefaultWidth;
        fullscreenHeight_ = kDefaultHeight;
        fullscreenFormat_ = PixelFormatOf(mode.format);
        break;
    }
    if (deviceRecord->canRenderWindowed) canRenderWindowed_ = true;
}

bool CDX9RenderClass::FindMode(int width, int height, int depth, bool windowed) {
    for (u32 a = 0; a < adapters_.size(); ++a) {
        AdapterRecord& adapter = adapters_[a];
        for (u32 d = 0; d < adapter.devices.size(); ++d) {
            DeviceRecord& device = adapter.devices[d];
            if (device.type != D3DDEVTYPE_HAL) continue;
            if (windowed && !device.canRenderWindowed) continue;
            for (u32 m = 0; m < device.modes.size(); ++m) {
                const ModeRecord& mode = device.modes[m];
                int modeDepth = depth;
                if (windowed) {
                    // Only the depth of the mode's own format matters, and only for
                    // the formats whose depth decides.
                    if (mode.format == D3DFMT_R8G8B8 || mode.format == D3DFMT_R5G6B5)
                        modeDepth = static_cast<int>(CImageData::BitsOfFormat(PixelFormatOf(mode.format)));
                } else if (mode.width != static_cast<u32>(width) || mode.height != static_cast<u32>(height)) {
                    continue;
                }
                if (!TakesMode(mode.format, modeDepth)) continue;
                chosenAdapter_ = a;
                adapter.currentDevice = d;
                device.currentMode = m;
                if (!windowed) {
                    fullscreenWidth_ = static_cast<u32>(width);
                    fullscreenHeight_ = static_cast<u32>(height);
                    fullscreenFormat_ = PixelFormatOf(mode.format);
                }
                return true;
            }
        }
    }
    return false;
}
