#pragma once
// The content set as the tool writes it, generated once a test process into a folder of
// the tests' build folder, for every test that checks what the tool wrote.
#include <string>
#include <vector>

namespace GeneratedContent {

// A path in the tests' own folder of the build tree (never the source tree, wherever the
// tests are started from).
std::string TestPath(const std::string& relative);

// Runs the content tool into folder (emptied first), with the test fixtures into
// fixtures when given; the tool's exit code.
int RunTool(const std::string& folder, const std::string& fixtures = "");

// The game folder of the shared run (forward slashes, no final slash); the run happens
// on the first call. A failed run fails the calling test.
const std::string& GameFolder();
// The fixture folder of the shared run.
const std::string& FixtureFolder();

// A file of the shared game folder by its game name ("images\\shipgui1.igf"), as a path.
std::string PathOf(const std::string& relative);
// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFile(const std::string& path);

} // namespace GeneratedContent
