// The warning a damaged Dranth description earns: which fault of the lines it names, and
// that reading such a file names the file once while a whole or missing one says nothing.
#include "DranthDescriptionCheck.h"
#include "Dranth.h"
#include "support/CaptureMonitor.h"
#include "support/DranthText.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>

namespace {

// The lines of a file as the game reads them: line feeds end them, carriage returns go.
std::vector<std::string> Lines(const std::string& file) {
    // Starts with one empty line so that back() is valid from the first character on.
    std::vector<std::string> lines(1);
    for (char c : file) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    // A final line feed leaves an empty last entry, which is dropped: "ab\n" gives one line, and
    // an empty file gives none. Only one entry goes, so a blank line before the end stays.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

const std::string kSettings = "<Dranth Rotation=\"10\">\n<Hulk ID=\"1\" Type=\"Laser\"/>\n</Dranth>";

// An empty fault means that the lines must pass the check.
struct FaultCase {
    const char* name;
    std::vector<std::string> lines;
    std::string fault;
};

std::vector<std::string> WholeWith(const std::string& settings) { return Lines(DranthText().Xml(settings).File()); }
std::vector<std::string> Edited(std::vector<std::string> lines, std::size_t line, const std::string& text) {
    lines[line] = text;
    return lines;
}
// Meant for shortening: a count above the size would append empty lines instead.
std::vector<std::string> FirstLines(std::vector<std::string> lines, std::size_t count) {
    lines.resize(count);
    return lines;
}

TEST(DranthDescriptionCheck, NamesTheFirstFaultOfTheLines) {
    const std::vector<std::string> whole = WholeWith(kSettings);
    const FaultCase cases[] = {
        {"whole", whole, ""},
        {"settings spread over lines", Lines(DranthText().File() + "<Dranth\n FogNear=\"700\">\n</Dranth>\n"), ""},
        {"empty file", {}, "the map ends after 0 of its 48 lines"},
        {"cut inside the map", FirstLines(whole, 3), "the map ends after 3 of its 48 lines"},
        {"a short map line", Edited(whole, 4, std::string(63, '.')), "line 5 of the map holds 63 characters, not 64"},
        {"a long last map line", Edited(whole, 47, std::string(65, '#')),
         "line 48 of the map holds 65 characters, not 64"},
        {"a map line split in two", Edited(whole, 10, "...."), "line 11 of the map holds 4 characters, not 64"},
        {"cut after the map", FirstLines(whole, 48), "nothing follows the map"},
        {"blank after the map", WholeWith("   "), "nothing follows the map"},
        {"settings cut inside a tag", WholeWith("<Dranth Rotation=\"10\"><Hulk ID=\"1\" <Hulk/>"),
         "the settings after the map are not readable XML"},
        {"settings without their element", WholeWith("<Sky Color=\"304050\"/>"),
         "the settings after the map have no Dranth element"},
    };
    for (const FaultCase& c : cases) EXPECT_EQ(c.fault, DranthDescriptionFault(c.lines)) << c.name;
}

// File 2 is read last, after the check that files 1 and 3 were silent, so the single warning can
// only come from it.
TEST(DranthDescriptionCheck, ReadingADamagedFileWarnsOnceNamingItAndStillGivesItsText) {
    ScratchFolder folder("dranth_description_check");
    folder.MakeFolder("data");
    FakeWorldHost host;
    host.appFolder = folder.Path();
    folder.WriteFile("data\\dranth1.txt", DranthText().Xml(kSettings).File());
    std::string cut = DranthText().Put(5, 1, 'T').File();
    // Three rows of 64 characters with their line ends take 195 or 198 bytes, so 200 ends inside
    // the fourth row, which still counts as a line.
    cut.resize(200);
    folder.WriteFile("data\\dranth2.txt", cut);

    CaptureMonitor monitor;
    ReadDranthDescription(1);
    ReadDranthDescription(3); // missing: an empty Dranth, and nothing to say
    EXPECT_TRUE(monitor.Texts().empty());

    // The expected text is what survives the cut, joined without line ends: damage is reported but
    // does not empty the result.
    std::string joined;
    for (const std::string& line : Lines(cut)) joined += line;
    EXPECT_EQ(joined, ReadDranthDescription(2));
    const std::vector<std::string> texts = monitor.Texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("[Warning]Dranth file " + folder.Path("data\\dranth2.txt") +
                  " is damaged: the map ends after 4 of its 48 lines\n",
              texts[0]);
}

} // namespace
