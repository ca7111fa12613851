// The asset project: what the writer writes is what the framework's loader reads, and a
// value the reader would misread is refused instead of written.
#include "GeneratedContent.h"
#include "content/AssetProject.h"
#include "quellax/core/AssetLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Loads text through the framework's loader into a fresh loader.
bool LoadText(const std::string& text, CAssetLoader& loader) {
    const std::string path = GeneratedContent::TestPath("project-under-test.assetproject");
    std::ofstream(path, std::ios::binary) << text;
    return loader.LoadProject(path.c_str());
}

const CXMLElement* Entry(const CAssetLoader& loader, s32 type, const std::string& name) {
    auto byType = loader.entries.find(type);
    if (byType == loader.entries.end()) return nullptr;
    auto byName = byType->second.find(name);
    return byName == byType->second.end() ? nullptr : &byName->second.element;
}

} // namespace

TEST(AssetProject, LoaderReadsBackEveryAssetWithItsAttributes) {
    const std::vector<ContentAsset> assets = {
        {"ui", "Image", "Atlas.UI", {{"File", "images\\ui.tga"}, {"ColorKey", "0"}}},
        {"world", "Mesh", "Bonus", {{"File", "meshes\\bonus.t3d"}}},
        {"ui", "ImageSection", "Icon.Play", {{"Image", "Atlas.UI"}, {"X", "40"}, {"Y", "0"}, {"W", "40"}, {"H", "30"}}},
        // The same name under another type is a second entry, as the hulks need.
        {"world", "Image", "Bonus", {{"File", "images\\bonus.tga"}}},
        // Latin-1 bytes go through as they are.
        {"modules", "ImageSection", "Module.OriginW\xFC" "rfel5", {{"Image", "Atlas.UI"}}},
    };
    std::string text;
    ASSERT_TRUE(AssetProjectText(assets, text));
    CAssetLoader loader;
    ASSERT_TRUE(LoadText(text, loader));

    for (const ContentAsset& asset : assets) {
        const CXMLElement* element = Entry(loader, AssetTypeFromText(asset.type), asset.name);
        ASSERT_NE(element, nullptr) << asset.type << " " << asset.name;
        for (const auto& attribute : asset.attributes)
            EXPECT_EQ(element->GetAttribute(attribute.first), attribute.second) << asset.name << " " << attribute.first;
    }
    // Groups in the order they first appear, each written once, one tag a line.
    EXPECT_LT(text.find("Name=\"ui\""), text.find("Name=\"world\""));
    EXPECT_LT(text.find("Name=\"world\""), text.find("Name=\"modules\""));
    EXPECT_EQ(text.find("Name=\"ui\"", text.find("Name=\"ui\"") + 1), std::string::npos);
    EXPECT_NE(text.find("<Asset Type=\"ImageSection\" Name=\"Icon.Play\" Image=\"Atlas.UI\" X=\"40\""),
              std::string::npos);
}

TEST(AssetProject, RefusesWhatTheReaderWouldMisread) {
    struct Case {
        const char* what;
        ContentAsset asset;
    };
    const Case cases[] = {
        {"'>' ends the tag even inside quotes", {"g", "Image", "A", {{"File", "a>b.tga"}}}},
        {"a quote ends the value", {"g", "Image", "A", {{"File", "a\"b.tga"}}}},
        {"the file name is a printf format", {"g", "Image", "A", {{"File", "images\\100%.tga"}}}},
        {"a line break splits the tag", {"g", "Image", "A\nB", {}}},
        {"an entry without a name", {"g", "Image", "", {}}},
        {"a group name with '>'", {"g>h", "Image", "A", {}}},
        {"an attribute that would shadow Type", {"g", "Image", "A", {{"Type", "Mesh"}}}},
        {"an attribute name with a blank", {"g", "Image", "A", {{"Color Key", "0"}}}},
    };
    for (const Case& c : cases) {
        std::string text = "untouched";
        EXPECT_FALSE(AssetProjectText({c.asset}, text)) << c.what;
        EXPECT_EQ(text, "untouched") << c.what;
    }
}

TEST(AssetProject, GeneratedProjectLoadsEveryAssetTheToolAdded) {
    CAssetLoader loader;
    const std::string path = GeneratedContent::PathOf("morvane dranth.assetproject");
    ASSERT_TRUE(loader.LoadProject(path.c_str()));
    size_t entries = 0;
    for (const auto& type : loader.entries) {
        EXPECT_GE(type.first, kAssetImage);
        EXPECT_LE(type.first, kAssetMesh);
        entries += type.second.size();
    }
    // Every entry written is read, none under an unknown type.
    const auto bytes = GeneratedContent::ReadFile(path);
    const std::string text(bytes.begin(), bytes.end());
    size_t written = 0;
    for (size_t at = text.find("<Asset "); at != std::string::npos; at = text.find("<Asset ", at + 1)) ++written;
    EXPECT_EQ(entries, written);
}
