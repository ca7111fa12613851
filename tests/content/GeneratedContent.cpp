/*
 * Runs the content tool through the shell and hands its output to the tests. The first request for
 * either shared folder starts the run, and later requests reuse its folders and exit status. A
 * failed run is therefore reported again to every test that asks for a folder.
 */
#include "GeneratedContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace GeneratedContent {

std::string TestPath(const std::string& relative) { return std::string(MORVANE_CONTENT_TEST_FOLDER) + "/" + relative; }

int RunTool(const std::string& folder, const std::string& fixtures) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    if (!fixtures.empty()) fs::remove_all(fixtures, ignored);
    fs::create_directories(folder);
    std::string command = std::string("'") + MORVANE_CONTENT_TOOL + "' '" + folder + "'";
    if (!fixtures.empty()) command += " '" + fixtures + "'";
    const int status = std::system(command.c_str());
    // A tool ended by a signal has no exit code and yields -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {
// Members initialise in declaration order, so both paths must stay above status, whose initialiser
// runs the tool with them.
struct SharedRun {
    std::string game = TestPath("generated/game");
    std::string fixtures = TestPath("generated/fixtures");
    int status = RunTool(game, fixtures);
};
const SharedRun& Shared() {
    static SharedRun run;
    return run;
}
} // namespace

const std::string& GameFolder() {
    EXPECT_EQ(Shared().status, 0) << "the content tool failed";
    return Shared().game;
}

const std::string& FixtureFolder() {
    EXPECT_EQ(Shared().status, 0) << "the content tool failed";
    return Shared().fixtures;
}

std::string PathOf(const std::string& relative) {
    std::string path = GameFolder() + "/";
    // Game names use backslashes, which become forward slashes here.
    for (char c : relative) path += c == '\\' ? '/' : c;
    return path;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace GeneratedContent
