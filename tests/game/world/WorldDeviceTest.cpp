// The world's 2-D drawing on a real Direct3D 9 device under Wine, read back by chosen
// pixels: a module tile, and the cockpit frame, whose screens must be clipped to their
// areas by the viewport and leave the viewport as they found it.
#include "CockpitDrawing.h"
#include "Module.h"
#include "ModuleDrawing.h"
#include "lumagon/DeviceRenderer.h"
#include "quellax/graphics/ImageData.h"
#include "support/FakeWorldHost.h"
#include <cstring>
#include <gtest/gtest.h>
#include <map>

namespace {

// The test host with real pictures: a name painted here is a texture of the device in one
// colour (an optional opaque corner of another); every other picture is see-through.
class DeviceWorldHost : public FakeWorldHost {
public:
    explicit DeviceWorldHost(DeviceRenderer& device) : device_(device) {}

    // A section of width x height at the top left of a size x size texture.
    void Paint(const std::string& name, s32 size, s32 width, s32 height, u32 argb, s32 corner = 0,
               u32 cornerArgb = 0) {
        CImageData image;
        image.CreateData(size, size, PF_A8R8G8B8);
        for (s32 y = 0; y < size; ++y)
            for (s32 x = 0; x < size; ++x) {
                u32 pixel = x < corner && y < corner ? cornerArgb : argb;
                std::memcpy(image.PixelPointer(x, y), &pixel, 4);
            }
        ITexture* texture = device_.CreateTexture(size, size, PF_A8R8G8B8, 1);
        ASSERT_NE(nullptr, texture);
        ASSERT_TRUE(device_.CopyDataToTexture(texture, &image, 0, 0));
        painted_[name] = CImageSection(texture, width, height, 0, 0);
    }

    IRenderer* Renderer() override { return &device_; }
    CImageSection Section(const std::string& name) override {
        auto found = painted_.find(name);
        if (found != painted_.end()) return found->second;
        if (!clear_.texture) {
            Paint("", 8, 8, 8, 0x00000000);
            clear_ = painted_[""];
        }
        return clear_;
    }

private:
    DeviceRenderer& device_;
    std::map<std::string, CImageSection> painted_;
    CImageSection clear_;
};

class WorldDevice : public ::testing::Test {
protected:
    WorldDevice() : device(640, 480), host(device) {}
    void SetUp() override {
        if (!device.Opened()) GTEST_SKIP() << "no Direct3D 9 device";
        ASSERT_TRUE(device.BeginScene());
        device.SetState(kStateClearColour, 0xFF000000, 0);
        device.Clear(true, false);
    }
    void TearDown() override {
        if (!device.Opened()) return;
        device.EndScene();
        device.Present(nullptr, nullptr);
    }
    DeviceRenderer device;
    DeviceWorldHost host;
};

TEST_F(WorldDevice, ModuleTileShowsColoursAndPictures) {
    host.Paint("Module.Laser", 64, 40, 30, 0x00FFFFFF, 8, 0xFFFFFFFF); // an opaque corner, else clear
    CModule module;
    module.type = kModuleLaser;
    module.origin = 1;
    module.colour = kColourRed;
    module.originColour = kColourGreen;
    module.active = true;
    DrawModule(&module, &device, 0, 0, 0xFF0000FF, 1.0f);
    module.active = false;
    DrawModule(&module, &device, 100, 0, 0xFF0000FF, 0.8f);
    EXPECT_TRUE(ColourNear(device.Pixel(2, 2), 0x0000FF, 8));   // the picture in the given colour
    EXPECT_TRUE(ColourNear(device.Pixel(20, 20), 0xC50000, 8)); // the module's colour where it is clear
    EXPECT_TRUE(ColourNear(device.Pixel(60, 20), 0x00C500, 8)); // the origin colour
    EXPECT_TRUE(ColourNear(device.Pixel(102, 2), 0x000000, 8)); // a switched-off module's picture is black
    EXPECT_TRUE(ColourNear(device.Pixel(120, 20), 0x9D0000, 8));
    EXPECT_TRUE(ColourNear(device.Pixel(90, 20), 0x000000, 8)); // between the tiles
}

TEST_F(WorldDevice, CockpitScreensAreClippedToTheirAreas) {
    host.Paint("Screen.Testbild", 128, 128, 128, 0xFF00FF00); // larger than a screen
    host.Paint("Ship.ModuleGUI1", 256, 256, 106, 0xFFFF0000);
    DrawCockpit(&device, false, false);
    EXPECT_TRUE(ColourNear(device.Pixel(50, 40), 0x00FF00, 8));
    EXPECT_TRUE(ColourNear(device.Pixel(104, 84), 0x00FF00, 8)); // the area's last pixel
    EXPECT_TRUE(ColourNear(device.Pixel(107, 40), 0x000000, 8)); // cut off right of the area
    EXPECT_TRUE(ColourNear(device.Pixel(50, 88), 0x000000, 8));  // and below it
    EXPECT_TRUE(ColourNear(device.Pixel(540, 40), 0x00FF00, 8)); // the sixth screen
    EXPECT_TRUE(ColourNear(device.Pixel(10, 400), 0xFF0000, 8)); // the module panel
    // The viewport is the whole target again: drawing after the cockpit reaches everywhere.
    device.SetBlendPreset(kBlendOpaqueVertexColour);
    device.DrawQuad2DFlat(300, 200, 20, 20, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0.0f);
    EXPECT_TRUE(ColourNear(device.Pixel(310, 210), 0x0000FF, 8));
}

} // namespace
