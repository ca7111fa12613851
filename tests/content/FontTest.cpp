// "Font.Text" as the renderer reads it: every letter the game types or shows, white,
// one line height, sized for the 20 and 30 pixel controls.
#include "GeneratedContent.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/core/FileStream.h"
#include "quellax/graphics/ImageData.h"
#include "quellax/lumagon/FontFile.h"

#include <gtest/gtest.h>

namespace {

std::string FontFileOfProject() {
    CAssetLoader loader;
    if (!loader.LoadProject(GeneratedContent::PathOf("morvane dranth.assetproject").c_str())) return "";
    auto entry = loader.entries[kAssetFont].find("Font.Text");
    if (entry == loader.entries[kAssetFont].end()) return "";
    // A bit of 0x30 would make the renderer read the file as a grid picture.
    if (std::stoul("0" + entry->second.element.GetAttribute("LoadFlags"), nullptr, 16) & 0x30) return "";
    return entry->second.element.GetAttribute("File");
}

} // namespace

TEST(GameFont, HoldsEveryLetterTheGameTypesAndShowsWhiteOnOneLine) {
    const std::string file = FontFileOfProject();
    ASSERT_FALSE(file.empty()) << "no font file asset \"Font.Text\"";
    CFileStream stream(GeneratedContent::PathOf(file).c_str(), 1);
    ASSERT_TRUE(stream.IsOpen());
    CFontFile font;
    ASSERT_EQ(CFontFile::kRead, font.Read(stream, file.c_str()));
    ASSERT_EQ(u32(PF_A8R8G8B8), font.Format());

    std::string needed = "\xE4\xF6\xFC\xC4\xD6\xDC\xDF\xE9\xE8\xE0\xE7";
    for (int c = 32; c < 127; ++c) needed += static_cast<char>(c);
    const s32 height = font.Letters().begin()->second->GetHeight();
    EXPECT_GE(height, 14);
    EXPECT_LE(height, 20);
    for (char c : needed) {
        const s32 code = static_cast<signed char>(c);
        auto letter = font.Letters().find(code);
        ASSERT_NE(letter, font.Letters().end()) << "letter " << (code & 0xFF) << " is missing";
        const CImageData& image = *letter->second;
        EXPECT_EQ(height, image.GetHeight()) << "letter " << (code & 0xFF);
        EXPECT_GT(image.GetWidth(), 0) << "letter " << (code & 0xFF);
        int ink = 0;
        for (s32 y = 0; y < image.GetHeight(); ++y)
            for (s32 x = 0; x < image.GetWidth(); ++x) {
                const u32 pixel = image.GetPixel(x, y);
                // The colour is a tint: every covered pixel is white.
                if (pixel >> 24) EXPECT_EQ(0xFFFFFFu, pixel & 0xFFFFFF) << "letter " << (code & 0xFF);
                ink += (pixel >> 24) >= 128;
            }
        EXPECT_EQ(c == ' ', ink == 0) << "letter " << (code & 0xFF);
    }
    // The capital umlauts carry their dots inside the line, not cut off above it.
    const CImageData& umlaut = *font.Letters().at(static_cast<signed char>('\xC4'));
    u32 topRows = 0;
    for (s32 y = 0; y < 3; ++y)
        for (s32 x = 0; x < umlaut.GetWidth(); ++x) topRows |= umlaut.GetPixel(x, y) >> 24;
    EXPECT_NE(0u, topRows);
}
