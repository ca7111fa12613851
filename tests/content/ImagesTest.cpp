// The pictures as the game reads them: every Image asset a power-of-two file that the
// framework's readers read, every section inside its image at the size the game draws it,
// the cockpit panel's see-through pixels where the view is and nowhere under a button.
#include "GeneratedContent.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/graphics/FormatBMP.h"
#include "quellax/graphics/FormatIGF.h"
#include "quellax/graphics/FormatPNG.h"
#include "quellax/graphics/FormatTGA.h"
#include "quellax/graphics/ImageData.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Project {
    CAssetLoader loader;
    Project() { loader.LoadProject(GeneratedContent::PathOf("morvane dranth.assetproject").c_str()); }
    const CAssetLoader::NameMap& Of(s32 type) { return loader.entries[type]; }
};

// The first reader that accepts the file loads it, in the order of the array, and the caller owns
// the picture. Null means that no reader accepted the file or that the one that did returned
// nothing, so callers check the result before using it.
std::unique_ptr<CImageData> ReadImage(const std::string& file) {
    static CFormatBMP bmp;
    static CFormatIGF igf;
    static CFormatPNG png;
    static CFormatTGA tga;
    const std::string path = GeneratedContent::PathOf(file);
    IImageFormat* const formats[] = {&bmp, &igf, &png, &tga};
    for (IImageFormat* format : formats)
        if (format->CanLoad(path.c_str())) return std::unique_ptr<CImageData>(format->LoadImage(path.c_str()));
    return nullptr;
}

// A power of two has a single bit set, so taking away one clears it: 256 & 255 is 0, while 96 & 95
// leaves 64. The test for a positive value is needed because 0 would pass the bit test.
bool IsPowerOfTwo(s32 value) { return value > 0 && (value & (value - 1)) == 0; }

} // namespace

TEST(GeneratedImages, EveryImageIsAPowerOfTwoFileTheReadersRead) {
    Project project;
    // Without this an empty project would pass, since the loop below would have nothing to check.
    ASSERT_FALSE(project.Of(kAssetImage).empty());
    for (const auto& entry : project.Of(kAssetImage)) {
        const CXMLElement& element = entry.second.element;
        const std::string file = element.GetAttribute("File");
        // The meshes' textures come from their own generator; every Image is checked.
        auto image = ReadImage(file);
        ASSERT_TRUE(image) << entry.first << ": " << file << " does not read";
        EXPECT_TRUE(IsPowerOfTwo(image->GetWidth()) && IsPowerOfTwo(image->GetHeight()))
            << entry.first << " is " << image->GetWidth() << " x " << image->GetHeight();
        // True alpha comes only from 32-bit TGA; a colour key needs no alpha.
        const std::string key = element.GetAttribute("ColorKey");
        // The rule runs one way only: a picture with alpha must have no key or "0", while one
        // without alpha may name any key.
        if (CImageData::HasAlpha(image->GetFormat())) EXPECT_TRUE(key.empty() || key == "0") << entry.first;
    }
}

TEST(GeneratedImages, EverySectionTheGameDrawsLiesInsideItsImageAtItsSize) {
    // Name, width, height (0: any size).
    struct Expected {
        std::string name;
        s32 w, h;
    };
    // Width and height are judged separately, so {"Title.1", 256, 0} fixes the width and leaves
    // the height open.
    std::vector<Expected> expected = {
        {"ArrowPointer", 0, 0},     {"Crosshair", 47, 31},         {"GUI.Check", 20, 20},
        {"GUI.CheckChecked", 20, 20}, {"Ship.MenuButton", 9, 38},  {"Ship.MenuButton.Pushed", 9, 38},
        {"Icon.Left", 40, 9},       {"Icon.Right", 40, 9},         {"Deco.ModuleGlow", 80, 30},
        {"Ship.ScreenGUI", 106, 98}, {"Ship.ModuleGUI1", 256, 106}, {"Ship.ModuleGUI2", 256, 106},
        {"Ship.ModuleGUI3", 128, 106}, {"Ship.LeftRightButton", 48, 17}, {"Deco.ShatteredGlass", 100, 80},
        {"Deco.ScreenGlow", 100, 80}, {"Screen.Testbild", 100, 80}, {"Screen.Movement", 100, 80},
        {"Screen.Power", 100, 80},   {"Screen.Bonus", 100, 80},    {"Ship.HulkRadar", 100, 80},
        {"Ship.HulkRadar.Dot", 0, 0}, {"Screen.MapperBlocked", 16, 16}, {"Screen.MapperEmpty", 16, 16},
        {"Move.Left", 0, 0},         {"Move.Right", 0, 0},         {"Move.Forward", 0, 0},
        {"Move.Stop", 0, 0},         {"Move.SpeedDot", 0, 0},      {"Bonus.Icon", 0, 0},
        {"Screen.Static", 0, 0},     {"Laser.Glow", 0, 0},         {"Deco.Debris", 0, 0},
        {"Ground.1", 0, 0},          {"Shutter.Top", 256, 128},    {"Shutter.Bottom", 256, 128},
        {"Title.1", 256, 0},         {"Title.2", 256, 0},          {"Title.3", 0, 0},
        {"GameOver.1", 0, 0},        {"GameOver.2", 0, 0},
    };
    // Four directions with three states each give twelve names, from GUI.ArrowUp to
    // GUI.ArrowRight_DN.
    for (const char* direction : {"Up", "Down", "Left", "Right"})
        for (const char* state : {"", "_MO", "_DN"})
            expected.push_back({std::string("GUI.Arrow") + direction + state, 20, 20});
    for (const char* icon : {"Play", "LoadGame", "Brisco", "Config", "Exit", "Back", "CallShip", "LootHulk",
                             "InstallModule", "Morvane", "Stay", "Analysis", "LeaveShip", "Dismantle", "Sound",
                             "Controls", "Difficulty"})
        expected.push_back({std::string("Icon.") + icon, 40, 30});
    for (const char* type : {"Laser", "Shield", "Generator", "Battery", "Radar", "ECR", "Motor", "Bomb", "Frog",
                             "Mapper", "Freezer", "Turner", "Walkman", "Aim", "KV"})
        expected.push_back({std::string("Module.") + type, 40, 30});
    for (const char* origin : {"Unknown", "Ship", "Hubschrauber", "Monster", "Doppelpfeil", "Wuerfel5", "Haken", "NF",
                               "Prozent", "Fussili", "Sanduhr", "Shield", "Ancients", "Baum", "IOI", "X", "Key",
                               "Auto", "Blatt", "IXI", "Dreizack", "2Striche", "Uhr", "Elefant", "Dreiecken"})
        expected.push_back({std::string("Module.Origin") + origin, 40, 30});
    for (int i = 1; i <= 16; ++i) expected.push_back({"Explosion." + std::to_string(i), 0, 0});

    Project project;
    // Decoded pictures are kept by Image name, so an image that holds many sections is read from
    // disk only once.
    std::map<std::string, std::unique_ptr<CImageData>> images;
    for (const Expected& want : expected) {
        // Of returns a reference to the same map on each call, which is what makes comparing this
        // iterator with a later end() valid.
        auto entry = project.Of(kAssetImageSection).find(want.name);
        ASSERT_NE(entry, project.Of(kAssetImageSection).end()) << "no section " << want.name;
        const CXMLElement& section = entry->second.element;
        const std::string imageName = section.GetAttribute("Image");
        auto image = project.Of(kAssetImage).find(imageName);
        ASSERT_NE(image, project.Of(kAssetImage).end()) << want.name << " names no Image " << imageName;
        // This is a reference into the cache: a new name creates a null entry, and assigning to
        // pixels fills it for the sections that follow.
        std::unique_ptr<CImageData>& pixels = images[imageName];
        if (!pixels) pixels = ReadImage(image->second.element.GetAttribute("File"));
        ASSERT_TRUE(pixels) << imageName;
        // std::stoi throws on text that does not start with a number, so an empty coordinate ends
        // the test instead of counting as 0.
        const s32 x = std::stoi(section.GetAttribute("X")), y = std::stoi(section.GetAttribute("Y"));
        const s32 w = std::stoi(section.GetAttribute("W")), h = std::stoi(section.GetAttribute("H"));
        // A section may touch the edge of its image: x = 216 with w = 40 just fits a width of 256,
        // and x = 217 does not.
        EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= pixels->GetWidth() && y + h <= pixels->GetHeight())
            << want.name << " (" << x << "," << y << " " << w << "x" << h << ") outside " << imageName;
        if (want.w) EXPECT_EQ(want.w, w) << want.name;
        if (want.h) EXPECT_EQ(want.h, h) << want.name;
        // The moving window needs spare pixels beyond its own size: a section at 0,0 needs an
        // image of at least 119 x 99.
        if (want.name == "Screen.Static") {
            // Drawn as a 100 x 80 window moved up to 19 pixels right and down.
            EXPECT_LE(x + 19 + 100, pixels->GetWidth());
            EXPECT_LE(y + 19 + 80, pixels->GetHeight());
        }
    }
}

TEST(GeneratedImages, CockpitPanelIsSeeThroughInTheViewAndSolidUnderEveryControl) {
    // The panel as the game assembles it: shipgui1's two stripes side by side, then shipgui2.
    auto first = ReadImage("images\\shipgui1.igf");
    auto second = ReadImage("images\\shipgui2.igf");
    ASSERT_TRUE(first && second);
    ASSERT_EQ(u32(PF_R8G8B8), first->GetFormat());
    ASSERT_EQ(u32(PF_R8G8B8), second->GetFormat());
    // These sizes cover each lookup panelPixel makes below: two stripes of 106 rows in the first
    // picture, which makes 212, and a last piece 128 pixels wide in the second.
    ASSERT_GE(first->GetWidth(), 256);
    ASSERT_GE(first->GetHeight(), 212);
    ASSERT_GE(second->GetWidth(), 128);
    ASSERT_GE(second->GetHeight(), 106);
    // Maps a panel position, x from 0 to 639 and y from 0 to 105, to the picture that holds it. x
    // = 300 reads the first picture at column 44 in its lower stripe, 106 rows down; x = 520 reads
    // the second at column 8. The top byte is masked off so that only the colour is compared with
    // the key 0xFF00FF.
    auto panelPixel = [&](s32 x, s32 y) {
        const u32 pixel = x < 256   ? first->GetPixel(x, y)
                          : x < 512 ? first->GetPixel(x - 256, y + 106)
                                    : second->GetPixel(x - 512, y);
        return pixel & 0xFFFFFF;
    };
    // Panel coordinates (screen y - 374) of the controls on the panel: cockpit buttons,
    // module slots, the two small decorations and the game menu button.
    const int controls[][4] = {{6, 9, 40, 30},   {66, 9, 40, 30},   {534, 9, 40, 30},  {594, 9, 40, 30},
                               {30, 66, 80, 30}, {130, 46, 80, 30}, {230, 26, 80, 30}, {330, 26, 80, 30},
                               {430, 46, 80, 30}, {530, 66, 80, 30}, {264, 1, 40, 9},   {336, 1, 40, 9},
                               {623, 62, 9, 38}};
    // Each entry is left, top, width and height. Every pixel of the rectangle is tested, and the
    // first one in the key colour ends the test.
    for (const auto& control : controls)
        for (s32 y = control[1]; y < control[1] + control[3]; ++y)
            for (s32 x = control[0]; x < control[0] + control[2]; ++x)
                ASSERT_NE(0xFF00FFu, panelPixel(x, y)) << "see-through under the control at " << control[0] << ","
                                                      << control[1];
    int view = 0, nearKey = 0;
    for (s32 y = 0; y < 106; ++y)
        for (s32 x = 0; x < 640; ++x) {
            const u32 pixel = panelPixel(x, y);
            view += pixel == 0xFF00FF;
            // Anti-aliasing must never leave a colour a hair off the key: it would neither
            // fire a click nor show the view.
            const int r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            // Counts pixels close to the key but not equal to it: 0xFE00FE is counted, 0xFF00FF is
            // not, and neither is 0xF000F0, because 240 is not above the limit.
            nearKey += pixel != 0xFF00FF && r > 240 && g < 16 && b > 240;
        }
    // The panel has 640 x 106 = 67840 pixels, so this asks for a see-through area of roughly three
    // percent or more, not for a particular shape.
    EXPECT_GT(view, 2000);
    EXPECT_EQ(0, nearKey);
}

TEST(GeneratedImages, SplashIsA640By480Picture) {
    auto splash = ReadImage("images\\2006_640x480.png");
    ASSERT_TRUE(splash);
    EXPECT_EQ(640, splash->GetWidth());
    EXPECT_EQ(480, splash->GetHeight());
}

TEST(GeneratedImages, HillsDifferFromTheCanyonAndBothTileWithoutASeam) {
    Project project;
    auto ground = project.Of(kAssetImageSection).find("Ground.1");
    ASSERT_NE(ground, project.Of(kAssetImageSection).end());
    // The canyon picture is found through the Ground.1 section, so it is whichever Image that
    // section names, while the hills are looked up by their own name.
    auto canyonEntry = project.Of(kAssetImage).find(ground->second.element.GetAttribute("Image"));
    auto hillsEntry = project.Of(kAssetImage).find("Hills");
    // Both entries have to exist before the lines below dereference them.
    ASSERT_TRUE(canyonEntry != project.Of(kAssetImage).end() && hillsEntry != project.Of(kAssetImage).end());
    auto canyon = ReadImage(canyonEntry->second.element.GetAttribute("File"));
    auto hills = ReadImage(hillsEntry->second.element.GetAttribute("File"));
    ASSERT_TRUE(canyon && hills);
    EXPECT_NE(canyonEntry->second.element.GetAttribute("File"), hillsEntry->second.element.GetAttribute("File"));

    for (const CImageData* image : {canyon.get(), hills.get()}) {
        const s32 w = image->GetWidth(), h = image->GetHeight();
        // Across the wrap, neighbouring pixels differ no more than neighbours inside do.
        auto step = [&](s32 x0, s32 y0, s32 x1, s32 y1) {
            const u32 a = image->GetPixel(x0, y0), b = image->GetPixel(x1, y1);
            int sum = 0;
            // Adds up the differences of the three colour channels and ignores the top byte.
            // 0x102030 against 0x112233 gives 3 + 2 + 1 = 6. The casts to int let a difference go
            // negative before std::abs.
            for (int shift = 0; shift < 24; shift += 8) sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
            return sum;
        };
        double inside = 0, across = 0;
        // Each pass takes one step across a column boundary and one across a row boundary, for
        // both sums, so they hold the same number of samples and can be compared directly. i % w
        // keeps the column in range when the picture is taller than wide.
        for (s32 i = 0; i < h; ++i) {
            inside += step(w / 2 - 1, i, w / 2, i) + step(i % w, h / 2 - 1, i % w, h / 2);
            // The last column is compared with the first and the last row with the first, the
            // pixels that meet when the texture repeats.
            across += step(w - 1, i, 0, i) + step(i % w, h - 1, i % w, 0);
        }
        // If the steps at the middle add up to 1000, those across the wrap must stay below 1500.
        // The comparison is strict, so a picture with no change at all along its middle lines
        // fails, as no sum is below 0.
        EXPECT_LT(across, inside * 1.5) << "a seam where the texture repeats";
    }
}
