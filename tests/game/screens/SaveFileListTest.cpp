// The save list: descriptions from header chunks (modes, Dranth numbers, the minute's two
// digits, cut and hostile headers), names from paths, the listing of a save folder, and
// the names refused because Windows would open them as devices.
#include "support/SaveHeaderBytes.h"
#include "game/screens/SaveFileList.h"
#include "quellax/core/MemoryStream.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The bytes stay in a named local because the stream is given only a pointer and a length; they
// must outlive the DescribeSave call.
std::string Describe(const SaveHeaderBytes& save, SaveDetail detail = SaveDetail::kWithMode) {
    const std::string bytes = save.Bytes();
    CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
    return DescribeSave(stream, detail);
}

// Only these three fields are set. The date keeps the defaults of SaveHeaderBytes, which is why
// the descriptions of these saves begin with kDate.
SaveHeaderBytes Save(u32 dranth, u32 mode, u32 bonusItems = 0) {
    SaveHeaderBytes save;
    save.dranth = dranth;
    save.mode = mode;
    save.bonusItems = bonusItems;
    return save;
}

// The date a default SaveHeaderBytes carries, so a change to those defaults has to be repeated
// here. The closing line break lets each test append its Dranth line directly.
const std::string kDate = "Save Date: 16.12.2026 4:30\n";

TEST(SaveDescription, TheModeLineAndTheDranthNumberByMode) {
    // Modes 2 and 5 show numbers above 50 less 50: 53 becomes 3, 57 becomes 7 and 51 becomes 1,
    // while 50 itself stays 50. Modes 0 and 1 add no mode line, and neither do the values 6 and
    // 0xFFFFFFFF beyond the known modes, which still give a readable description.
    const struct {
        SaveHeaderBytes save;
        std::string expected;
    } cases[] = {
        {Save(3, 0), kDate + "Current Dranth: 3"},
        {Save(3, 1), kDate + "Current Dranth: 3"},
        {Save(53, 2), kDate + "Current Dranth: 3\nSecond Dranth"},
        {Save(12, 3, 37), kDate + "Current Dranth: 12\nBonus Hunt: Collected Items 37/100"},
        {Save(21, 4), kDate + "Current Dranth: 21\nBoosted"},
        {Save(57, 5), kDate + "Current Dranth: 7\nSecond Dranth Boosted"},
        {Save(50, 2), kDate + "Current Dranth: 50\nSecond Dranth"},
        {Save(51, 2), kDate + "Current Dranth: 1\nSecond Dranth"},
        {Save(4, 6), kDate + "Current Dranth: 4"},
        {Save(4, 0xFFFFFFFF), kDate + "Current Dranth: 4"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(row.expected, Describe(row.save));
    }
}

// Leaving out the mode line does not leave out the mode: 57 in mode 5 is still shown as 7, so the
// mode has to be read for this detail too.
TEST(SaveDescription, TheSaveScreenShowsTheDateAndDranthOnly) {
    EXPECT_EQ(kDate + "Current Dranth: 7", Describe(Save(57, 5), SaveDetail::kDateAndDranth));
    EXPECT_EQ(kDate + "Current Dranth: 12", Describe(Save(12, 3, 37), SaveDetail::kDateAndDranth));
}

TEST(SaveDescription, TheMinuteHasTwoDigitsAndEveryDateFieldItsLow16Bits) {
    SaveHeaderBytes save;
    // Day, month and hour are printed without a leading zero; only the minute is padded, so 5
    // becomes 05. The Dranth number is left at its default of 3.
    save.day = 1;
    save.month = 2;
    save.minute = 5;
    save.hour = 0x10009; // shown as 9
    save.year = 0x107E9; // shown as 2025
    EXPECT_EQ("Save Date: 1.2.2025 9:05\nCurrent Dranth: 3", Describe(save));
}

TEST(SaveDescription, AHeaderCutAfterTheYearShowsZeroesAndNoModeLine) {
    SaveHeaderBytes save = Save(57, 5);
    // Three fields are day, month and year, which survive. Hour, minute, Dranth number and mode
    // then count as 0, so neither the 57 nor the mode 5 set above shows up.
    save.fieldsKept = 3;
    EXPECT_EQ("Save Date: 16.12.2026 0:00\nCurrent Dranth: 0", Describe(save));
}

TEST(SaveDescription, UnreadableAndHostileHeadersAreCorrupted) {
    SaveHeaderBytes otherChunk;
    // A chunk of another kind, otherwise left as the helper builds it: the id alone must be enough
    // to refuse it.
    otherChunk.chunkId = 0x300;
    SaveHeaderBytes hugeChunk;
    hugeChunk.forgeChunkLength = true;
    // This is 16 short of 2^32, so adding 16 or more to it in 32 bits wraps round to a small
    // number. A bounds check that adds before comparing would accept it.
    hugeChunk.chunkLength = 0xFFFFFFF0u;
    SaveHeaderBytes longerThanFile;
    longerThanFile.forgeChunkLength = true;
    longerThanFile.chunkLength = static_cast<u32>(longerThanFile.Bytes().size()); // header included: too long
    // The three-byte case needs its explicit length, since its first byte is zero and a plain C
    // string would end there. The last case is a file of no bytes.
    for (const std::string& bytes : {otherChunk.Bytes(), hugeChunk.Bytes(), longerThanFile.Bytes(), std::string("\x00\x01\x05", 3),
                                     std::string()}) {
        CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
        EXPECT_EQ(kCorruptedSaveData, DescribeSave(stream, SaveDetail::kWithMode)) << bytes.size();
    }
}

// Unlike the headers above, this one is not reported as corrupted: the chunk itself is sound, and
// only the name inside it claims too much. The fields after the name then read as zero, the date
// included.
TEST(SaveDescription, ANameLengthPastThePayloadSkipsEverythingAndAllocatesNothing) {
    SaveHeaderBytes save = Save(57, 5);
    save.forgeNameLength = true;
    save.nameLength = 0xFFFFFFF0u;
    // Every field lies inside the claimed name: none is left to read.
    EXPECT_EQ("Save Date: 0.0.0 0:00\nCurrent Dranth: 0", Describe(save));
}

TEST(SaveNames, TheFolderAndTheLastExtensionAreDropped) {
    // Only the last extension goes, so "my.game.Save" keeps its inner dot. A file called just
    // ".Save" gives an empty name, and blanks are kept rather than trimmed.
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"C:\\game\\savegames\\my.game.Save", "my.game"}, {"C:\\game\\savegames\\x.SAVE", "x"},
                 {"plain", "plain"},  {"a\\b\\.Save", ""},
                 {"savegames\\  .Save", "  "}};
    for (const auto& row : cases) EXPECT_EQ(row.name, SaveNameOfPath(row.path)) << row.path;
}

TEST(SaveNames, DeviceNamesAndNamesLeavingTheFolderAreUnsafe) {
    // Windows finds a device whatever the letter case, the trailing blanks or the extension, so
    // "NUL " and "nul.txt" are as bad as "NUL". The last three hold a separator or a drive colon,
    // which would lead out of the save folder.
    const char* unsafe[] = {"CON", "con", "Prn", "AUX", "nul", "NUL ", "NUL  ", "nul.txt", "COM1", "com9", "LPT1",
                            "lpt9", "Lpt5 ", "CON.Save", "a\\b", "x/y", "C:name"};
    for (const char* name : unsafe) EXPECT_TRUE(IsUnsafeSaveName(name)) << name;
    // A device number is exactly one digit from 1 to 9, so COM0 and COM10 pass. A leading blank
    // makes an ordinary name. The empty name passes as well, so callers have to deal with it
    // themselves.
    const char* safe[] = {"", " ", "CONSOLE", "NULL", "COM", "COM0", "COM10", "LPT0", "LPTX", " NUL", "my game",
                          "ACON", "AUX1", "my.game"};
    for (const char* name : safe) EXPECT_FALSE(IsUnsafeSaveName(name)) << '"' << name << '"';
}

TEST(SaveNames, MatchingIgnoresTheCaseOfAsciiLettersOnly) {
    EXPECT_TRUE(SameSaveName("abc", "ABC"));
    EXPECT_TRUE(SameSaveName("My Game 2", "mY gAME 2"));
    EXPECT_FALSE(SameSaveName("abc", "abcd"));
    // These bytes are the small and capital a-umlaut in Latin-1. Bytes beyond ASCII must match
    // exactly.
    EXPECT_FALSE(SameSaveName("\xE4", "\xC4"));
    EXPECT_TRUE(SameSaveName("", ""));
}

TEST(SaveFolderListing, EverySaveFileInAnyCaseIsListedAndOthersAreNot) {
    ScratchFolder folder("saves");
    folder.WriteFile("my.game.Save", Save(57, 5).Bytes());
    // The extension decides what is listed, not the content: the .dat file below holds a valid
    // save and is still left out, while broken.save is listed although it is none.
    folder.WriteFile("x.SAVE", Save(2, 0).Bytes());
    folder.WriteFile("broken.save", "not a save");
    folder.WriteFile("scoresclassic.dat", Save(2, 0).Bytes());
    // A folder with the right extension must not become an entry.
    folder.MakeFolder("folder.save");
    // Created before the listing, so that it hears the warnings the listing gives.
    CaptureMonitor monitor;
    std::vector<SaveEntry> entries = ListSaveFiles(folder.Path(), SaveDetail::kWithMode);
    // The damaged one, and only it, is named in a warning (the chunk reader's own warning
    // about the length it found may come before).
    std::vector<std::string> named;
    // 19 is the length of the compared prefix, 9 for "[Warning]" and 10 for "Save file " with its
    // blank.
    for (const std::string& line : monitor.Texts())
        if (line.compare(0, 19, "[Warning]Save file ") == 0) named.push_back(line);
    ASSERT_EQ(1u, named.size());
    EXPECT_EQ("[Warning]Save file " + folder.Path("broken.save") +
                  " is damaged: its header cannot be read; it is listed as \"Corrupted Save Data\"\n",
              named[0]);
    // The checks below go by index, so the entries are put in name order first instead of relying
    // on the order in which the folder reports its files.
    std::sort(entries.begin(), entries.end(), [](const SaveEntry& a, const SaveEntry& b) { return a.name < b.name; });
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ("broken", entries[0].name);
    EXPECT_EQ(kCorruptedSaveData, entries[0].description);
    EXPECT_EQ("my.game", entries[1].name);
    EXPECT_EQ(kDate + "Current Dranth: 7\nSecond Dranth Boosted", entries[1].description);
    EXPECT_EQ("x", entries[2].name);
    EXPECT_EQ(kDate + "Current Dranth: 2", entries[2].description);
}

TEST(SaveFolderListing, AMissingFolderListsNothing) {
    EXPECT_TRUE(ListSaveFiles("no such folder", SaveDetail::kWithMode).empty());
}

} // namespace
