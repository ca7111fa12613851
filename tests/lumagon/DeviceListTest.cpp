// The renderer's device list against a scripted Direct3D: which modes, devices and
// depth/stencil formats it keeps, its default mode, and the mode FindMode takes.
#include "FakeDirect3D.h"
#include "quellax/lumagon/win32/DX9Formats.h"
#include "quellax/graphics/ImageData.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {


// Each test scripts the fake adapters first, then calls Enumerate on the renderer and reads the
// records it built. gtest makes a new fixture for every test, so lists and full-screen fields
// carry over only within one test, between its own Enumerate calls.
class DeviceList : public testing::Test {
protected:
    // Adds the first adapter on demand and returns it by reference, so a test writes straight into
    // what Direct3D will report. Call it again rather than keeping the reference over a push_back
    // on fake.adapters, which may move the elements.
    FakeAdapter& Adapter() {
        if (fake.adapters.empty()) fake.adapters.push_back(FakeAdapter());
        return fake.adapters[0];
    }
    // The adapter's device records for display format, in list order.
    std::vector<const DeviceRecord*> DevicesOf(D3DFORMAT format) {
        // The pointers lead into the renderer's own list, which the next Enumerate rebuilds, so
        // they must be used before it. Looking at modes[0] alone is enough because a device record
        // holds the modes of one display format; the check for an empty list has to come before
        // that index.
        std::vector<const DeviceRecord*> found;
        for (const AdapterRecord& adapter : renderer.Adapters())
            for (const DeviceRecord& device : adapter.devices)
                if (!device.modes.empty() && device.modes[0].format == format) found.push_back(&device);
        return found;
    }

    // Declared ahead of the renderer, which gets its address: members are destroyed in reverse
    // order, so the fake outlives the renderer that points to it.
    CFakeDirect3D fake;
    CFakeBackedRenderer renderer{&fake};
};

TEST_F(DeviceList, RefreshRatesCollapseAndModesSortByWidthThenHeight) {
    // The three refresh rates of 640x480 in X8R8G8B8 count as one mode, so that format keeps
    // 640x400, 640x480 and 800x600. The 640x480 mode in R5G6B5 goes to a device record of its own.
    Adapter().modes = {Mode(800, 600, D3DFMT_X8R8G8B8), Mode(640, 480, D3DFMT_X8R8G8B8, 60),
                       Mode(640, 480, D3DFMT_X8R8G8B8, 75), Mode(640, 400, D3DFMT_X8R8G8B8),
                       Mode(640, 480, D3DFMT_X8R8G8B8, 85), Mode(640, 480, D3DFMT_R5G6B5)};
    // Enumerate answers 0 when it has a device to offer and 1 when the list stays empty. The
    // requested depth does not filter the list: asked for 16 bits, it still keeps the 32-bit
    // modes.
    EXPECT_EQ(0, renderer.Enumerate(16, false));

    std::vector<const DeviceRecord*> wide = DevicesOf(D3DFMT_X8R8G8B8);
    ASSERT_EQ(1u, wide.size());
    EXPECT_STREQ("HAL", wide[0]->name);
    ASSERT_EQ(3u, wide[0]->modes.size());
    EXPECT_EQ(640u, wide[0]->modes[0].width);
    EXPECT_EQ(400u, wide[0]->modes[0].height);
    EXPECT_EQ(480u, wide[0]->modes[1].height);
    EXPECT_EQ(800u, wide[0]->modes[2].width);

    // One entry per mode record, in the order the display formats are tried.
    const std::vector<DisplayMode>& listed = renderer.DisplayModes();
    // One R5G6B5 mode and three X8R8G8B8 modes make four entries. Each format's entries keep their
    // sorted order, so 640x400 is at index 1 and 800x600 at index 3.
    ASSERT_EQ(4u, listed.size());
    EXPECT_EQ(u32(PF_R5G6B5), listed[0].format);
    EXPECT_EQ(u32(PF_X8R8G8B8), listed[1].format);
    EXPECT_EQ(400u, listed[1].height);
    EXPECT_EQ(800u, listed[3].width);
}

// The format is compared by its numeric value, the larger first: X1R5G5B5 is 24, R5G6B5 is 23 and
// X8R8G8B8 is 22. This puts the 16-bit formats ahead of the 32-bit one, and 800x600 in R5G6B5
// ahead of 320x240 in X8R8G8B8.
TEST(DisplayModeOrder, GreaterFormatFirstThenWidthThenHeight) {
    std::vector<D3DDISPLAYMODE> modes = {Mode(640, 480, D3DFMT_X8R8G8B8), Mode(800, 600, D3DFMT_R5G6B5),
                                         Mode(640, 480, D3DFMT_R5G6B5),   Mode(640, 400, D3DFMT_X1R5G5B5),
                                         Mode(320, 240, D3DFMT_X8R8G8B8), Mode(640, 200, D3DFMT_X1R5G5B5)};
    std::sort(modes.begin(), modes.end(), CompareDisplayModes);
    const struct {
        UINT width, height;
        D3DFORMAT format;
    } expected[] = {{640, 200, D3DFMT_X1R5G5B5}, {640, 400, D3DFMT_X1R5G5B5}, {640, 480, D3DFMT_R5G6B5},
                    {800, 600, D3DFMT_R5G6B5},   {320, 240, D3DFMT_X8R8G8B8}, {640, 480, D3DFMT_X8R8G8B8}};
    for (size_t i = 0; i < modes.size(); ++i) {
        EXPECT_EQ(expected[i].format, modes[i].Format) << i;
        EXPECT_EQ(expected[i].width, modes[i].Width) << i;
        EXPECT_EQ(expected[i].height, modes[i].Height) << i;
    }
    // std::sort needs a strict order, in which no element comes before itself. An answer of true
    // for equal modes would make the sort undefined.
    EXPECT_FALSE(CompareDisplayModes(modes[0], modes[0]));
}

TEST_F(DeviceList, KeepsTheFirstHundredDistinctModesOfAFormat) {
    for (UINT i = 0; i < 150; ++i) {
        // Gives 150 widths, from 1000 down to 851, each at two refresh rates. The limit of 100
        // counts distinct sizes, so widths 1000 to 901 are kept; if each refresh rate took a
        // place, the list would end at 951.
        Adapter().modes.push_back(Mode(1000 - i, 480, D3DFMT_X8R8G8B8, 60));
        Adapter().modes.push_back(Mode(1000 - i, 480, D3DFMT_X8R8G8B8, 75));
    }
    renderer.Enumerate(32, false);
    std::vector<const DeviceRecord*> devices = DevicesOf(D3DFMT_X8R8G8B8);
    ASSERT_EQ(1u, devices.size());
    ASSERT_EQ(100u, devices[0]->modes.size());
    // The limit applies in the order Direct3D reports the modes and the sort comes afterwards.
    // Sorting first would have kept 851 to 950 instead.
    EXPECT_EQ(901u, devices[0]->modes.front().width);
    EXPECT_EQ(1000u, devices[0]->modes.back().width);
}

// The pure device bit counts only together with hardware transform: both give 0x50 and transform
// alone 0x40, while a pure device without transform gets 0x20, the same as a device with neither.
TEST_F(DeviceList, VertexProcessingFollowsTheCapabilities) {
    const struct {
        DWORD devCaps;
        u32 behaviour;
    } cases[] = {
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE, 0x50},
        {D3DDEVCAPS_HWTRANSFORMANDLIGHT, 0x40},
        {D3DDEVCAPS_PUREDEVICE, 0x20},
        {0, 0x20},
    };
    for (const auto& c : cases) {
        Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
        Adapter().hardwareDevCaps = c.devCaps;
        // Each pass builds the list anew, so index 0 below is the device of the current case and
        // not one left from the case before.
        renderer.Enumerate(32, false);
        ASSERT_EQ(1u, renderer.Adapters().size());
        EXPECT_EQ(c.behaviour, renderer.Adapters()[0].devices[0].modes[0].behaviourFlags) << c.devCaps;
    }
}

// The candidates are tried in the order D16, D24X8, D24S8, D24X4S4, D32, and the search stops at
// the first that passes. In the second case D16 is refused and D24X8 is unmatched, so D24S8 is
// taken after three tries.
TEST_F(DeviceList, DepthStencilFormatIsTheFirstCandidateTheDeviceTakes) {
    const struct {
        // Two separate ways for a candidate to fail. Either one is enough to send the search on to
        // the next format.
        std::set<D3DFORMAT> refused, unmatched;
        // With 4 bits required, D16 and D24X8 are not even asked about, since they have no stencil
        // bits. D24S8 is then the first try, and D24X4S4, with exactly 4, still qualifies.
        u32 stencilBits;
        D3DFORMAT chosen; // D3DFMT_UNKNOWN: none, so the format offers no device
        std::vector<D3DFORMAT> tried;
    } cases[] = {
        {{}, {}, 0, D3DFMT_D16, {D3DFMT_D16}},
        {{D3DFMT_D16}, {D3DFMT_D24X8}, 0, D3DFMT_D24S8, {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8}},
        {{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4},
         {},
         0,
         D3DFMT_D32,
         {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32}},
        {{}, {}, 4, D3DFMT_D24S8, {D3DFMT_D24S8}},
        {{D3DFMT_D24S8}, {}, 4, D3DFMT_D24X4S4, {D3DFMT_D24S8, D3DFMT_D24X4S4}},
        {{D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32},
         {},
         0,
         D3DFMT_UNKNOWN,
         {D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8, D3DFMT_D24X4S4, D3DFMT_D32}},
    };
    for (const auto& c : cases) {
        Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
        fake.refusedDepthFormats = c.refused;
        fake.unmatchedDepthFormats = c.unmatched;
        // The fake's record would otherwise still hold formats asked about in the previous case,
        // and the comparison with the tried list is exact, order included.
        fake.depthFormatsChecked.clear();
        renderer.minimumStencilBits_ = c.stencilBits;

        // Starts as D3DFMT_UNKNOWN so that the case in which every candidate is refused can expect
        // the same value after a failed search.
        D3DFORMAT chosen = D3DFMT_UNKNOWN;
        // ChooseDepthStencilFormat is called directly here, ahead of Enumerate, so the test has to
        // give the renderer its Direct3D interface itself.
        renderer.d3d_ = &fake;
        const bool found = renderer.ChooseDepthStencilFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, &chosen);
        EXPECT_EQ(c.chosen != D3DFMT_UNKNOWN, found);
        EXPECT_EQ(c.chosen, chosen);
        EXPECT_EQ(c.tried, fake.depthFormatsChecked);

        // The enumeration keeps a format only with a depth/stencil format.
        const int answer = renderer.Enumerate(32, false);
        if (c.chosen == D3DFMT_UNKNOWN) {
            EXPECT_EQ(1, answer);
            EXPECT_TRUE(renderer.Adapters().empty());
        } else {
            ASSERT_EQ(1u, renderer.Adapters().size());
            EXPECT_EQ(c.chosen, renderer.Adapters()[0].devices[0].modes[0].depthStencilFormat);
        }
    }
}

// The R5G6B5 modes sort to 640x480, 800x600, so the default has index 0 although it was scripted
// second. A windowed request records a full-screen mode too, ready for a later switch.
TEST_F(DeviceList, DefaultModeIsTheFirst640x480OfAFittingFormat) {
    Adapter().modes = {Mode(800, 600, D3DFMT_R5G6B5), Mode(640, 480, D3DFMT_R5G6B5), Mode(640, 480, D3DFMT_X8R8G8B8)};
    renderer.Enumerate(16, true);
    std::vector<const DeviceRecord*> sixteen = DevicesOf(D3DFMT_R5G6B5);
    ASSERT_EQ(1u, sixteen.size());
    EXPECT_EQ(0u, sixteen[0]->currentMode);
    EXPECT_EQ(640u, renderer.fullscreenWidth_);
    EXPECT_EQ(480u, renderer.fullscreenHeight_);
    EXPECT_EQ(u32(PF_R5G6B5), renderer.fullscreenFormat_);
}

TEST_F(DeviceList, WithoutAFitting640x480TheChosenFullScreenModeStays) {
    // A 24-bit desktop under Wine: one mode, the desktop's own, at 32 bits.
    Adapter().modes = {Mode(800, 600, D3DFMT_X8R8G8B8), Mode(640, 480, D3DFMT_X8R8G8B8)};
    // Values that no scripted mode has, so any write by Enumerate would show. A 32-bit 640x480
    // mode does not fit a 16-bit request as the default, although FindMode accepts one when asked.
    renderer.fullscreenWidth_ = 7;
    renderer.fullscreenHeight_ = 5;
    renderer.fullscreenFormat_ = 3;
    renderer.Enumerate(16, true);
    ASSERT_EQ(1u, renderer.Adapters().size());
    EXPECT_EQ(0u, renderer.Adapters()[0].devices[0].currentMode);
    EXPECT_EQ(7u, renderer.fullscreenWidth_);
    EXPECT_EQ(5u, renderer.fullscreenHeight_);
    EXPECT_EQ(3u, renderer.fullscreenFormat_);
}

// The size must match, so 1024x768 does not stand in for 640x480. A request for 32 bits passes
// over R5G6B5 and goes on to X8R8G8B8, or fails if there is none; a request for 16 bits takes
// X8R8G8B8 when it is the only format.
TEST_F(DeviceList, FindModeInFullScreen) {
    const struct {
        std::vector<D3DDISPLAYMODE> modes;
        int width, height, depth;
        bool found;
        u32 format;
    } cases[] = {
        // X1R5G5B5 is listed before X8R8G8B8 and taken whatever the depth.
        {{Mode(640, 480, D3DFMT_X8R8G8B8), Mode(640, 480, D3DFMT_X1R5G5B5)}, 640, 480, 32, true, PF_X1R5G5B5},
        {{Mode(640, 480, D3DFMT_X8R8G8B8), Mode(640, 480, D3DFMT_R5G6B5)}, 640, 480, 16, true, PF_R5G6B5},
        {{Mode(640, 480, D3DFMT_X8R8G8B8), Mode(640, 480, D3DFMT_R5G6B5)}, 640, 480, 32, true, PF_X8R8G8B8},
        {{Mode(640, 480, D3DFMT_X8R8G8B8)}, 640, 480, 16, true, PF_X8R8G8B8},
        {{Mode(640, 480, D3DFMT_R5G6B5)}, 640, 480, 32, false, 0},
        {{Mode(1024, 768, D3DFMT_X8R8G8B8)}, 640, 480, 16, false, 0},
    };
    for (const auto& c : cases) {
        Adapter().modes = c.modes;
        // Several cases in a row expect 640x480, so values left by an earlier case could pass for
        // a result of this one.
        renderer.fullscreenWidth_ = renderer.fullscreenHeight_ = renderer.fullscreenFormat_ = 0;
        renderer.Enumerate(c.depth, false);
        EXPECT_EQ(c.found, renderer.FindMode(c.width, c.height, c.depth, false)) << c.depth;
        if (!c.found) continue;
        EXPECT_EQ(u32(c.width), renderer.fullscreenWidth_);
        EXPECT_EQ(u32(c.height), renderer.fullscreenHeight_);
        EXPECT_EQ(c.format, renderer.fullscreenFormat_);
        // FindMode leaves its choice as a chain of indices: chosenAdapter_ into the adapter list,
        // currentDevice into that adapter's devices, currentMode into that device's modes. All
        // three must lead to the format stored in fullscreenFormat_.
        const AdapterRecord& adapter = renderer.Adapters()[renderer.chosenAdapter_];
        const DeviceRecord& device = adapter.devices[adapter.currentDevice];
        EXPECT_EQ(c.format, PixelFormatOf(device.modes[device.currentMode].format));
    }
}

// The reference device is listed, and Enumerate counts it as success, but FindMode passes it over
// for full screen and window alike. The same mode and depth are found on a hardware device in the
// test above, so the device type makes the difference.
TEST_F(DeviceList, FindModeTakesNoReferenceDevice) {
    Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
    Adapter().hasHardware = false;
    Adapter().hasReference = true;
    EXPECT_EQ(0, renderer.Enumerate(16, false));
    ASSERT_EQ(1u, renderer.Adapters().size());
    EXPECT_STREQ("REF", renderer.Adapters()[0].devices[0].name);
    EXPECT_FALSE(renderer.FindMode(640, 480, 16, false));
    EXPECT_FALSE(renderer.FindMode(640, 480, 16, true));
}

TEST_F(DeviceList, FindModeOnTheSecondAdapterWhenTheFirstHasNothing) {
    // The call to Adapter() also creates adapter 0, so the two added below become adapters 1 and
    // 2.
    Adapter().modes = {Mode(800, 600, D3DFMT_X8R8G8B8)};
    fake.adapters.push_back(FakeAdapter());
    fake.adapters[1].modes = {Mode(640, 480, D3DFMT_R5G6B5)};
    fake.adapters.push_back(FakeAdapter()); // no modes: left out of the list
    renderer.Enumerate(16, false);
    ASSERT_EQ(2u, renderer.Adapters().size());
    // The ordinal is Direct3D's number for the adapter, while chosenAdapter_ is an index into the
    // renderer's list. They agree here because only the last adapter is left out; dropping an
    // earlier one would set them apart.
    EXPECT_EQ(1u, renderer.Adapters()[1].ordinal);
    EXPECT_TRUE(renderer.FindMode(640, 480, 16, false));
    EXPECT_EQ(1u, renderer.chosenAdapter_);
}

// A window needs a device that renders on the desktop's format; the request's depth does
// not matter, since a windowed back buffer has the desktop's format.
TEST_F(DeviceList, WindowedRequestOnA24BitDesktopKeepsTheWindow) {
    Adapter().desktop = Mode(1024, 768, D3DFMT_X8R8G8B8);
    Adapter().modes = {Mode(1024, 768, D3DFMT_X8R8G8B8)};
    EXPECT_EQ(0, renderer.Enumerate(16, true));
    EXPECT_TRUE(renderer.windowed_);
    EXPECT_TRUE(renderer.canRenderWindowed_);
    const DeviceRecord& device = renderer.Adapters()[0].devices[0];
    EXPECT_TRUE(device.canRenderWindowed);
    EXPECT_TRUE(device.windowed);
    // 640x480 is not among the modes, yet the search succeeds: a window is not bound to a listed
    // size.
    EXPECT_TRUE(renderer.FindMode(640, 480, 16, true));
    // A window chooses no full-screen mode.
    EXPECT_EQ(0u, renderer.fullscreenWidth_);
}

// The window is drawn in the desktop's 32-bit format, while the default full-screen mode is chosen
// apart from it, here the 640x480 mode in R5G6B5 that fits the requested 16 bits.
TEST_F(DeviceList, WindowedRequestWithSixteenBitModesOnA32BitDesktop) {
    Adapter().desktop = Mode(1280, 1024, D3DFMT_X8R8G8B8);
    Adapter().modes = {Mode(640, 480, D3DFMT_R5G6B5), Mode(1280, 1024, D3DFMT_X8R8G8B8)};
    EXPECT_EQ(0, renderer.Enumerate(16, true));
    EXPECT_TRUE(renderer.windowed_);
    EXPECT_TRUE(renderer.FindMode(640, 480, 16, true));
    // The full-screen mode for a later switch is the 16-bit one.
    EXPECT_EQ(u32(PF_R5G6B5), renderer.fullscreenFormat_);
}

TEST_F(DeviceList, FullScreenRequestListsDevicesForFullScreen) {
    Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
    EXPECT_EQ(0, renderer.Enumerate(16, false));
    const DeviceRecord& device = renderer.Adapters()[0].devices[0];
    // canRenderWindowed is what the device is able to do, windowed what was asked for. A
    // full-screen request leaves the first true and the second false.
    EXPECT_TRUE(device.canRenderWindowed);
    EXPECT_FALSE(device.windowed);
    EXPECT_FALSE(renderer.windowed_);
}

TEST_F(DeviceList, WithoutAnyDeviceForAWindowTheRequestTurnsFullScreenAndSaysSo) {
    CaptureMonitor monitor;
    Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
    Adapter().hardwareWindowed = false;
    // The answer is still 0, so a caller learns of the change only from windowed_ or the log. It
    // must then ask FindMode for full screen, because a windowed search keeps failing on this
    // device.
    EXPECT_EQ(0, renderer.Enumerate(16, true));
    EXPECT_FALSE(renderer.windowed_);
    EXPECT_FALSE(renderer.FindMode(640, 480, 16, true));
    EXPECT_TRUE(renderer.FindMode(640, 480, 16, false));
    EXPECT_TRUE(monitor.HasLine("BuildDeviceList: no device renders in a window on this desktop, using full screen"));
}

TEST_F(DeviceList, AnAdapterWithoutDevicesGivesAnEmptyList) {
    Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
    // The adapter still reports its mode, but with the format refused no device record is left, so
    // the adapter itself is dropped. FindMode must answer false on the empty list rather than
    // index into it.
    fake.refusedDisplayFormats = {D3DFMT_X8R8G8B8};
    EXPECT_EQ(1, renderer.Enumerate(16, false));
    EXPECT_TRUE(renderer.Adapters().empty());
    EXPECT_TRUE(renderer.DisplayModes().empty());
    EXPECT_FALSE(renderer.FindMode(640, 480, 16, false));
}

TEST_F(DeviceList, TenBitModesAreListedWithoutAnEngineFormat) {
    CaptureMonitor monitor;
    Adapter().modes = {Mode(640, 480, D3DFMT_A2R10G10B10), Mode(800, 600, D3DFMT_A2R10G10B10)};
    renderer.Enumerate(32, false);
    ASSERT_EQ(2u, renderer.DisplayModes().size());
    EXPECT_EQ(0u, renderer.DisplayModes()[0].format);
    EXPECT_EQ(0u, renderer.DisplayModes()[1].format);
    std::vector<std::string> texts = monitor.Texts();
    // The conversion runs once for each listed mode, not once for each format, so two modes of one
    // format log the message twice. The 35 is the value of D3DFMT_A2R10G10B10.
    EXPECT_EQ(2, std::count(texts.begin(), texts.end(), "CDX8RenderClass::MapFormat Unsupported D3D format 35\n"));
    // Nothing to draw with: FindMode takes no such mode.
    EXPECT_FALSE(renderer.FindMode(640, 480, 32, false));
}

// If the second build appended to the first, both lists would hold two entries.
TEST_F(DeviceList, ABuildReplacesTheLastOne) {
    Adapter().modes = {Mode(640, 480, D3DFMT_X8R8G8B8)};
    renderer.Enumerate(16, false);
    renderer.Enumerate(16, false);
    EXPECT_EQ(1u, renderer.Adapters().size());
    EXPECT_EQ(1u, renderer.DisplayModes().size());
}

} // namespace
