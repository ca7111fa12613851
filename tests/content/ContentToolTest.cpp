// The tool as a whole: the same bytes on every run, the folders the game needs, and the
// settings fixture the tests give the game.
#include "GeneratedContent.h"
#include "game/screens/FirstStartSettings.h"
#include "quellax/core/Registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

// Every file under folder by its path relative to folder, with its bytes.
std::map<std::string, std::vector<unsigned char>> FilesUnder(const std::string& folder) {
    std::map<std::string, std::vector<unsigned char>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = GeneratedContent::ReadFile(entry.path().string());
    return files;
}

} // namespace

TEST(ContentTool, TwoRunsWriteTheSameBytes) {
    const std::string first = GeneratedContent::TestPath("twice/first/game");
    const std::string second = GeneratedContent::TestPath("twice/second/game");
    ASSERT_EQ(GeneratedContent::RunTool(first, GeneratedContent::TestPath("twice/first/fixtures")), 0);
    ASSERT_EQ(GeneratedContent::RunTool(second, GeneratedContent::TestPath("twice/second/fixtures")), 0);

    // The whole tree of each run: game folder, contact sheet and fixtures.
    const auto a = FilesUnder(GeneratedContent::TestPath("twice/first"));
    const auto b = FilesUnder(GeneratedContent::TestPath("twice/second"));
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (const auto& file : a) {
        auto other = b.find(file.first);
        ASSERT_NE(other, b.end()) << file.first << " is missing from the second run";
        EXPECT_TRUE(file.second == other->second) << file.first << " differs between the runs";
    }
    EXPECT_EQ(a.count("contact-sheet.png"), 1u);
}

TEST(ContentTool, GameFolderHasTheWritableFoldersButNoSettings) {
    const std::string& game = GeneratedContent::GameFolder();
    EXPECT_TRUE(fs::is_directory(game + "/data"));
    EXPECT_TRUE(fs::is_directory(game + "/savegames"));
    // A first start writes the settings with its defaults; a file here would skip them.
    EXPECT_FALSE(fs::exists(game + "/data/config.var"));
    EXPECT_TRUE(fs::is_regular_file(game + "/morvane dranth.assetproject"));
}

TEST(ContentTool, SettingsFixtureStartsTheGameWindowedWithTheFirstStartValues) {
    CRegistry settings;
    ASSERT_TRUE(settings.Load((GeneratedContent::FixtureFolder() + "/data/config.var").c_str()));
    // The game's own first start values; the test input plug-in's codes are the scan codes.
    std::map<std::string, int> expected = {{"Windowed", 1}, {"Volume", kFirstStartVolume}, {"Difficulty", kFirstStartDifficulty}};
    for (const DefaultKeyBinding& binding : kDefaultKeys)
        expected[kDrivingKeySettings[binding.key]] = int(binding.scanCode);
    ASSERT_EQ(expected.size(), 7u);
    for (const auto& key : expected) EXPECT_EQ(settings.GetInt(key.first), key.second) << key.first;
    EXPECT_EQ(settings.entries.size(), expected.size());
}

TEST(ContentTool, WrongArgumentsAreAUsageError) {
    const std::string command = std::string("'") + MORVANE_CONTENT_TOOL + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
