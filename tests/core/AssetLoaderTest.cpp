/*
 * Checks how CAssetLoader turns project XML into entries, keyed first by asset type and then by
 * name, and how it treats the object pointers kept in them. The file-based tests write a project
 * into a scratch folder, load it through LoadProject and then inspect the loader's public entries
 * table. Names and Keys flatten that table into values that can be compared. An entry starts
 * without an object; the tests plant pointers by hand to exercise Find, reloading and ReleaseAll.
 */
#include "quellax/core/AssetLoader.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// One asset of every type, "Logo" under two types and twice as an Image, and the
// elements the loader passes over.
const char kProject[] =
    "<?xml version=\"1.0\"?>\r\n"
    "<Content>\r\n"
    " <AssetProject>\r\n"
    "  <AssetGroup>\r\n"
    "   <Image Type=\"Image\" Name=\"Logo\" File=\"images\\first.png\"/>\r\n"
    "   <Section Type=\"ImageSection\" Name=\"GUI.Arrow\" Image=\"Logo\" X=\"1\" Y=\"2\" W=\"3\" H=\"4\"/>\r\n"
    "   <Anim Type=\"Animation\" Name=\"Spin\"/>\r\n"
    "   <Sound Type=\"Sound\" Name=\"Logo\" File=\"sounds\\logo.wav\"/>\r\n"
    "   <Font Type=\"Font\" Name=\"Font.Text\" File=\"fonts\\text.fnt\" ColorKey=\"0\"/>\r\n"
    "   <Text Type=\"Text\" Name=\"Intro\">Hello</Text>\r\n"
    "   <Mesh Type=\"Mesh\" Name=\"Hulk\" File=\"meshes\\hulk.t3d\"/>\r\n"
    "   <Image Type=\"image\" Name=\"LowerCase\"/>\r\n"
    "   <Image Name=\"NoType\"/>\r\n"
    "   <Image Type=\"Image\"/>\r\n"
    "  </AssetGroup>\r\n"
    "  <Other><Image Type=\"Image\" Name=\"OutsideAGroup\"/></Other>\r\n"
    "  <AssetGroup>\r\n"
    "   <Picture Type=\"Image\" Name=\"Logo\" File=\"images\\second.png\"/>\r\n"
    "  </AssetGroup>\r\n"
    " </AssetProject>\r\n"
    "</Content>\r\n";

// Looks the type up with find, so asking about an absent type gives an empty list and adds no
// table to the loader.
std::vector<std::string> Names(const CAssetLoader& loader, s32 type) {
    std::vector<std::string> names;
    auto found = loader.entries.find(type);
    if (found != loader.entries.end())
        for (const auto& entry : found->second) names.push_back(entry.first);
    return names;
}

// The match is case-sensitive and trims nothing: "image" and "Image " with a trailing space both
// give 0, the answer for no known type.
TEST(AssetType, TypeTextsMatchExactly) {
    const struct {
        const char* text;
        s32 type;
    } cases[] = {{"Image", kAssetImage}, {"ImageSection", kAssetImageSection}, {"Animation", kAssetAnimation},
                 {"Sound", kAssetSound}, {"Font", kAssetFont},        {"Text", kAssetText},
                 {"Mesh", kAssetMesh},   {"image", 0},                {"", 0},
                 {"Image ", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.type, AssetTypeFromText(c.text)) << c.text;
}

TEST(AssetLoader, AProjectFillsOneTablePerType) {
    ScratchFolder folder("assets");
    folder.WriteFile("project.assetproject", kProject);
    const std::string path = folder.Path("project.assetproject");
    CAssetLoader loader;
    ASSERT_TRUE(loader.LoadProject(path.c_str()));

    // The empty name comes from the Image element that has no Name attribute: it is still stored.
    // LowerCase, NoType and OutsideAGroup are absent, because an entry needs an exact Type and a
    // place inside an AssetGroup.
    EXPECT_EQ((std::vector<std::string>{"", "Logo"}), Names(loader, kAssetImage));
    EXPECT_EQ((std::vector<std::string>{"GUI.Arrow"}), Names(loader, kAssetImageSection));
    EXPECT_EQ((std::vector<std::string>{"Spin"}), Names(loader, kAssetAnimation));
    EXPECT_EQ((std::vector<std::string>{"Logo"}), Names(loader, kAssetSound));
    EXPECT_EQ((std::vector<std::string>{"Font.Text"}), Names(loader, kAssetFont));
    EXPECT_EQ((std::vector<std::string>{"Intro"}), Names(loader, kAssetText));
    EXPECT_EQ((std::vector<std::string>{"Hulk"}), Names(loader, kAssetMesh));
    // Seven types, seven tables: the elements passed over left no table of their own. Count before
    // the lookups below, since operator[] would add a table that was missing.
    EXPECT_EQ(7u, loader.entries.size());

    // The second declaration of Image Logo replaced the first.
    const AssetEntry& logo = loader.entries[kAssetImage]["Logo"];
    // The tag is Picture while the table is Image's, so the Type attribute picks the table and the
    // tag name plays no part.
    EXPECT_EQ("Picture", logo.element.GetName());
    EXPECT_EQ("images\\second.png", logo.element.GetAttribute("File"));
    // The stored element stands alone, with no parent or children, yet keeps its attributes and
    // text.
    EXPECT_EQ(nullptr, logo.element.GetParent());
    EXPECT_TRUE(logo.element.GetChildren().empty());
    EXPECT_EQ("sounds\\logo.wav", loader.entries[kAssetSound]["Logo"].element.GetAttribute("File"));
    EXPECT_EQ("Hello", loader.entries[kAssetText]["Intro"].element.GetValue());
    EXPECT_EQ("4", loader.entries[kAssetImageSection]["GUI.Arrow"].element.GetAttribute("H"));
}

TEST(AssetLoader, FindAnswersOnlyStoredObjects) {
    ScratchFolder folder("assets");
    folder.WriteFile("find.assetproject", kProject);
    const std::string path = folder.Path("find.assetproject");
    CAssetLoader loader;
    ASSERT_TRUE(loader.LoadProject(path.c_str()));
    // Logo is declared but has no object yet, so Find gives the same null as for a name the
    // project lacks.
    EXPECT_EQ(nullptr, loader.Find(kAssetImage, "Logo"));
    EXPECT_EQ(nullptr, loader.Find(9, "Logo"));
    EXPECT_EQ(nullptr, loader.Find(kAssetImage, "Missing"));

    // Plain ints will do, as only their addresses are compared. Two objects under the name Logo
    // show that the type is part of the key.
    int image = 0, sound = 0;
    loader.entries[kAssetImage]["Logo"].object = &image;
    loader.entries[kAssetSound]["Logo"].object = &sound;
    EXPECT_EQ(&image, loader.Find(kAssetImage, "Logo"));
    EXPECT_EQ(&sound, loader.Find(kAssetSound, "Logo"));

    // Loading the project again keeps the entries and forgets their objects.
    ASSERT_TRUE(loader.LoadProject(path.c_str()));
    EXPECT_EQ(nullptr, loader.Find(kAssetImage, "Logo"));
    EXPECT_EQ(7u, loader.entries.size());
}

TEST(AssetLoader, ReleaseAllReportsStoredObjectsOnce) {
    ScratchFolder folder("assets");
    folder.WriteFile("release.assetproject", kProject);
    const std::string path = folder.Path("release.assetproject");
    CAssetLoader loader;
    ASSERT_TRUE(loader.LoadProject(path.c_str()));
    int mesh = 0, font = 0;
    loader.entries[kAssetMesh]["Hulk"].object = &mesh;
    loader.entries[kAssetFont]["Font.Text"].object = &font;

    CaptureMonitor monitor;
    loader.ReleaseAll();
    // The font is reported first although the mesh was planted first, so the order follows the
    // tables. Entries without an object give no line.
    EXPECT_EQ((std::vector<std::string>{"[Error]Asset Font.Text is still allocated!\n",
                                        "[Error]Asset Hulk is still allocated!\n"}),
              monitor.Texts());
    EXPECT_TRUE(loader.entries.empty());
    // Drops the two lines already captured, so the check after the second ReleaseAll sees only
    // what that call reports.
    monitor.Clear();
    loader.ReleaseAll();
    EXPECT_TRUE(monitor.Texts().empty());
}

// The cases are a root without AssetProject, an AssetGroup closed by the wrong end tag, raw bytes
// and an empty file. The raw bytes need their explicit length of 7, because a string built from
// the literal alone would stop at its leading zero.
TEST(AssetLoader, UnreadableProjectsAddNothing) {
    CaptureMonitor monitor;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"noproject.assetproject", "<Assets><AssetGroup><Image Type=\"Image\" Name=\"A\"/></AssetGroup></Assets>"},
        {"broken.assetproject", "<AssetProject><AssetGroup><Image Type=\"Image\" Name=\"A\"/></AssetProject>"},
        {"garbage.assetproject", std::string("\0\xFF<<>>\x01", 7)},
        {"empty.assetproject", ""},
    };
    ScratchFolder folder("assets");
    for (const auto& c : cases) {
        folder.WriteFile(c.name, c.text);
        const std::string path = folder.Path(c.name);
        // A fresh loader for each case, so that the empty table speaks for this file alone.
        CAssetLoader loader;
        EXPECT_FALSE(loader.LoadProject(path.c_str())) << c.name;
        EXPECT_TRUE(loader.entries.empty()) << c.name;
    }
    CAssetLoader loader;
    EXPECT_FALSE(loader.LoadProject(folder.Path("missing.assetproject").c_str()));
}

// The types and names of a loader's entries.
std::set<std::pair<s32, std::string>> Keys(const CAssetLoader& loader) {
    // A set keeps the pairs sorted by type and then name, which std::includes requires of both its
    // ranges.
    std::set<std::pair<s32, std::string>> keys;
    for (const auto& names : loader.entries)
        for (const auto& entry : names.second) keys.emplace(names.first, entry.first);
    return keys;
}

// A project cut short before its AssetProject tag is refused and adds nothing; cut later,
// it adds the assets whose tags it holds whole: a part of the whole project's that only
// grows with the length, and all of it at the end.
TEST(AssetLoader, ACutProjectLoadsTheAssetsBeforeTheCut) {
    const std::string text = kProject;
    ScratchFolder folder("assets");
    const std::string path = folder.Path("truncated.assetproject");
    folder.WriteFile("truncated.assetproject", text);
    CAssetLoader whole;
    ASSERT_TRUE(whole.LoadProject(path.c_str()));
    const auto all = Keys(whole);

    const std::string opening = "<AssetProject>";
    // The shortest length that holds the whole tag. The tag starts at offset 35 and is 14
    // characters long, giving 49: a cut at 48 lacks the closing bracket and is refused, one at 49
    // loads with no assets.
    const std::size_t projectOpened = text.find(opening) + opening.size();
    std::set<std::pair<s32, std::string>> before;
    // The bound is inclusive, so the last pass writes the complete text and leaves its keys in
    // before for the final comparison.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        folder.WriteFile("truncated.assetproject", text.substr(0, length));
        CAssetLoader loader;
        EXPECT_EQ(length >= projectOpened, loader.LoadProject(path.c_str())) << length;
        const auto keys = Keys(loader);
        if (length < projectOpened) EXPECT_TRUE(keys.empty()) << length;
        // Fails if a cut inside an attribute stores a shortened name, such as Lo for Logo, since
        // the whole project has no such key.
        EXPECT_TRUE(std::includes(all.begin(), all.end(), keys.begin(), keys.end())) << length;
        EXPECT_TRUE(std::includes(keys.begin(), keys.end(), before.begin(), before.end())) << length;
        before = keys;
    }
    EXPECT_EQ(all, before);
}

// Both calls must give the same non-null pointer. The tests above build their own loaders, so
// their entries stay out of this shared one.
TEST(AssetLoader, TheProcessHasOneLoader) {
    EXPECT_EQ(GetAssetLoader(), GetAssetLoader());
    EXPECT_NE(nullptr, GetAssetLoader());
}

} // namespace
