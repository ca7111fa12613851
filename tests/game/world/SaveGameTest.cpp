// Save games: the byte layout of each piece, round trips of the Dranth and rover records,
// and damaged files, which must load nothing.
#include "Bonus.h"
#include "Dranth.h"
#include "GameData.h"
#include "Hulk.h"
#include "Rover.h"
#include "SaveGameRecords.h"
#include "quellax/core/MemoryStream.h"
#include "support/CaptureMonitor.h"
#include "support/FakeWorldHost.h"
#include "support/ScratchFolder.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Builds a small game, writes it to memory and compares the bytes with strings put together by
// hand, then turns to files in a scratch folder that LoadGame and SaveGame open by name. BuildGame
// and MakeModule supply the content, SaveBytes turns it into one string, and Layout gives the
// offset of each piece in that string. The damage tests overwrite four bytes at such an offset, so
// Layout, BuildGame and the eight-character save name have to change together.
std::string Bytes(CMemoryStream& stream) {
    CByteBuffer buffer = stream.GetContents();
    return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
}

// Shifting puts the lowest byte first whatever the byte order of the machine: 48 gives 30 00 00
// 00.
std::string U32(u32 value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// Copies the bit pattern, because a cast would convert the number: 12.5f must come out as 00 00 48
// 41, not as the integer 12.
std::string F32(f32 value) {
    u32 bits;
    std::memcpy(&bits, &value, 4);
    return U32(bits);
}

bool Logged(CaptureMonitor& monitor, const std::string& text) {
    for (const std::string& line : monitor.Texts())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// Overwrites in place, so the string keeps its length and the Layout offsets behind the change
// still hold. The four bytes must lie wholly inside the string.
void PutU32(std::string& bytes, std::size_t at, u32 value) { bytes.replace(at, 4, U32(value)); }

// The origin colour and the three ratings are the same for every module, and active stays as
// CModule sets it. RawPiecesFollowTheHeader spells these values out byte by byte, so a change here
// has to be repeated there.
CModule MakeModule(u32 type, u32 origin, s32 colour, u32 hulkId) {
    CModule module;
    module.type = type;
    module.origin = origin;
    module.colour = colour;
    module.originColour = kColourGreen;
    module.power = 30;
    module.efficiency = 40;
    module.value = 50;
    module.hulkId = hulkId;
    return module;
}

CHulk* MakeHulk(u32 hulkId) {
    CHulk* hulk = new CHulk;
    hulk->module = MakeModule(kModuleLaser, 3, kColourRed, hulkId);
    return hulk;
}

// A small running game built field by field: Classic, Dranths 1 and 2, the rover in 1
// with two bonus items found, one module stored and one in the cargo.
void BuildGame(CGameData& game) {
    game.gameMode = kModeClassic;
    game.elapsedTime = 12.5f;
    game.currentDranthNumber = 1;
    game.Dranth(1).number = 1;
    game.Dranth(2).number = 2;
    game.rover = new CRover;
    game.rover->score = 1234;
    game.rover->found[0][1] = 1;
    game.rover->found[19][4] = 1;
    game.rover->slots[2] = MakeModule(kModuleShield, 1, kColourPurple, 0);
    game.rover->store.push_back(MakeModule(kModuleRadar, 5, kColourBlue, 3));
    game.rover->cargo = MakeModule(kModuleMapper, 24, kColourBrown, 6);
}

// A fixed time keeps the header bytes the same on every run; the lambda lets the constant be
// filled field by field.
const SaveClock kClock = [] {
    SaveClock clock;
    clock.day = 16;
    clock.month = 12;
    clock.year = 2026;
    clock.hour = 3;
    clock.minute = 30;
    return clock;
}();

// The default name has eight characters, which Layout counts into the header. A name of another
// length would shift every later offset.
std::string SaveBytes(CGameData& game, const std::string& name = "Ann.Save") {
    CMemoryStream stream;
    stream.Open(2);
    WriteSaveGame(game, stream, name, kClock);
    return Bytes(stream);
}

// Offsets in the save of BuildGame: both Dranths keep no hulk, so each chunk lists all 8.
struct Layout {
    // A chunk start (two bytes of ID, four of length), the name's length, its 8 characters and
    // nine values of 4 bytes make 54. The stored length is 48, since it leaves out the 6 bytes of
    // the chunk start.
    static constexpr std::size_t kHeader = 6 + 4 + 8 + 36;
    static constexpr std::size_t kCount = kHeader;
    // Dranth number, chunk start, count of gone hulks, their eight IDs, then position and heading:
    // 62 bytes. The two entries therefore begin at 58 and 120, and the current Dranth chunk at
    // 182.
    static constexpr std::size_t kEntry = 4 + 6 + 4 + 32 + 16;
    static constexpr std::size_t kFirstEntry = kCount + 4;
    static constexpr std::size_t kCurrent = kFirstEntry + 2 * kEntry;
    static constexpr std::size_t kRover = kCurrent + 6 + 4;
    // Six slots of nine 4-byte fields each; an empty slot takes its full 36 bytes too.
    static constexpr std::size_t kStoreCount = kRover + 6 * 36;
    // Holds for exactly one stored module, as BuildGame leaves it; each further one would move the
    // score by 36 bytes.
    static constexpr std::size_t kScore = kStoreCount + 4 + 36;
    static constexpr std::size_t kCargo = kScore + 4;
    static constexpr std::size_t kFound = kCargo + 36;
    // The found flags are 20 rows of 5, 4 bytes each, which ends the save at byte 888.
    static constexpr std::size_t kEnd = kFound + 400;
};

TEST(SaveGame, HeaderChunkIsTheSaveListsGoldenLayout) {
    FakeWorldHost host;
    BuildGame(host.game);
    // The explicit length 2 is needed because the ID starts with a zero byte, where a plain C
    // string would end. The 2 near the end counts the found flags BuildGame sets.
    const std::string expected = std::string("\x00\x01", 2) + U32(48) + U32(8) + "Ann.Save" + U32(16) + U32(12) +
                                 U32(2026) + U32(3) + U32(30) + U32(1) + F32(12.5f) + U32(2) + U32(0);
    const std::string bytes = SaveBytes(host.game);
    // Checked before anything is cut out of the string: a different size means that the Layout
    // offsets no longer fit.
    ASSERT_EQ(std::size_t(Layout::kEnd), bytes.size());
    EXPECT_EQ(expected, bytes.substr(0, Layout::kHeader));

    CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
    SaveGameHeader header;
    ASSERT_TRUE(ReadSaveGameHeader(stream, header));
    EXPECT_EQ("Ann.Save", header.name);
    EXPECT_EQ(2026u, header.year);
    EXPECT_EQ(1u, header.currentDranth);
    EXPECT_EQ(12.5f, header.elapsed);
    EXPECT_EQ(2u, header.bonusItems);
    EXPECT_EQ(0u, header.mode);
}

TEST(SaveGame, RawPiecesFollowTheHeader) {
    FakeWorldHost host;
    BuildGame(host.game);
    const std::string bytes = SaveBytes(host.game);
    EXPECT_EQ(U32(2), bytes.substr(Layout::kCount, 4));
    EXPECT_EQ(U32(1), bytes.substr(Layout::kFirstEntry, 4));
    EXPECT_EQ(U32(2), bytes.substr(Layout::kFirstEntry + Layout::kEntry, 4));
    EXPECT_EQ(std::string("\x00\x03", 2) + U32(4) + U32(1), bytes.substr(Layout::kCurrent, 10));
    // The shield in slot 2: type, origin, colour, origin colour, ratings, hulk ID, active.
    EXPECT_EQ(U32(2) + U32(1) + U32(5) + U32(3) + U32(30) + U32(40) + U32(50) + U32(0) + U32(0),
              bytes.substr(Layout::kRover + 2 * 36, 36));
    // Slot 0 was never filled: type and origin are 0, and both colours are -1, which reads as
    // 0xFFFFFFFF unsigned.
    EXPECT_EQ(U32(0) + U32(0) + U32(0xFFFFFFFF) + U32(0xFFFFFFFF), bytes.substr(Layout::kRover, 16)); // empty
    EXPECT_EQ(U32(1), bytes.substr(Layout::kStoreCount, 4));
    EXPECT_EQ(U32(1234), bytes.substr(Layout::kScore, 4));
    EXPECT_EQ(U32(10), bytes.substr(Layout::kCargo, 4));
    // Flag [0][1] is the second value, at byte 4; flag [19][4] is number 99 counted from zero, at
    // byte 396.
    EXPECT_EQ(U32(1), bytes.substr(Layout::kFound + 4, 4));
    EXPECT_EQ(U32(1), bytes.substr(Layout::kFound + 396, 4));
}

// Saving records which of the IDs 0 to 7 have no hulk left, so the second hulk with ID 3 makes no
// difference. Here 2 and 6 are missing, and the chunk length is 4 + 2 * 4 + 16 = 28.
TEST(SaveGame, DranthChunkListsTheHulkIdsThatAreGone) {
    FakeWorldHost host;
    CDranth saved;
    for (u32 id : {0u, 1u, 3u, 4u, 5u, 7u, 3u}) saved.objects.push_back(MakeHulk(id));
    saved.savedPosition = CVector3(100.5f, 200.0f, 30.0f);
    saved.savedHeading = 45.0f;
    CMemoryStream stream;
    stream.Open(2);
    ASSERT_TRUE(saved.Save(&stream));
    const std::string bytes = Bytes(stream);
    EXPECT_EQ(std::string("\x00\x02", 2) + U32(28) + U32(2) + U32(2) + U32(6) + F32(100.5f) + F32(200.0f) +
                  F32(30.0f) + F32(45.0f),
              bytes);

    CDranth loaded;
    for (u32 id = 0; id < 8; ++id) loaded.objects.push_back(MakeHulk(id));
    loaded.objects.push_back(MakeHulk(2)); // a second hulk of one ID: only the first goes
    CMemoryStream in(bytes.data(), static_cast<u32>(bytes.size()), 1);
    ASSERT_TRUE(loaded.Load(&in));
    std::vector<u32> left;
    // The cast relies on the list holding nothing but hulks, which is all this test puts in.
    for (CGameObject* object : loaded.objects) left.push_back(static_cast<CHulk*>(object)->module.hulkId);
    EXPECT_EQ((std::vector<u32>{0, 1, 3, 4, 5, 7, 2}), left);
    EXPECT_EQ(100.5f, loaded.savedPosition.x);
    EXPECT_EQ(30.0f, loaded.savedPosition.z);
    EXPECT_EQ(45.0f, loaded.savedHeading);
    saved.ClearObjects();
    loaded.ClearObjects();
}

// The rover record stands alone here, without a chunk start. The values are picked to show up
// mistakes: a negative score, a module without colour and a flag in the middle of the table.
TEST(SaveGame, RoverRecordRoundTrips) {
    FakeWorldHost host;
    CRover saved;
    saved.slots[4] = MakeModule(kModuleBattery, 12, kColourOrange, 1);
    saved.store = {MakeModule(kModuleAim, 2, kColourNone, 0), MakeModule(kModuleFrog, 20, kColourYellow, 7)};
    saved.score = -5;
    saved.cargo = MakeModule(kModuleTurner, 9, kColourGreen, 4);
    saved.found[7][3] = 1;
    CMemoryStream stream;
    stream.Open(2);
    ASSERT_TRUE(saved.Save(&stream));
    const std::string bytes = Bytes(stream);
    ASSERT_EQ(6u * 36 + 4 + 2 * 36 + 4 + 36 + 400, bytes.size());

    CRover loaded;
    loaded.store.push_back(MakeModule(kModuleBomb, 0, kColourRed, 0)); // the store is appended to
    CMemoryStream in(bytes.data(), static_cast<u32>(bytes.size()), 1);
    ASSERT_TRUE(loaded.Load(&in));
    EXPECT_EQ(kModuleBattery, loaded.slots[4].type);
    EXPECT_EQ(12u, loaded.slots[4].origin);
    EXPECT_EQ(1u, loaded.slots[4].hulkId);
    EXPECT_TRUE(loaded.slots[0].IsEmpty());
    // The bomb that was there before stays at index 0, and the two loaded modules follow at 1 and
    // 2.
    ASSERT_EQ(3u, loaded.store.size());
    EXPECT_EQ(kModuleAim, loaded.store[1].type);
    EXPECT_EQ(kColourNone, loaded.store[1].colour);
    EXPECT_EQ(7u, loaded.store[2].hulkId);
    EXPECT_EQ(-5, loaded.score);
    EXPECT_EQ(kModuleTurner, loaded.cargo.type);
    EXPECT_EQ(1u, loaded.found[7][3]);
    EXPECT_EQ(1u, loaded.CountFoundBonusItems());
}

// A flag counts as set for any value but zero, so 7 and 0xFFFFFFFF both come back as 1. The flags
// end the record, which lets the test find the first and the last by counting back from the end.
TEST(SaveGame, FoundFlagsReadAsZeroOrOne) {
    FakeWorldHost host;
    CRover saved;
    CMemoryStream stream;
    stream.Open(2);
    saved.Save(&stream);
    std::string bytes = Bytes(stream);
    PutU32(bytes, bytes.size() - 400, 7);
    PutU32(bytes, bytes.size() - 4, 0xFFFFFFFF);
    CMemoryStream in(bytes.data(), static_cast<u32>(bytes.size()), 1);
    RoverSaveRecord record;
    ASSERT_TRUE(ReadRoverSaveRecord(in, record));
    EXPECT_EQ(1u, record.found[0][0]);
    EXPECT_EQ(1u, record.found[19][4]);
}

// A save in the scratch folder and a game data that must not change when it is damaged.
class SaveFiles : public ::testing::Test {
protected:
    // 99 seconds and Bonus Hunt serve as marks: the damaged files derive from a Classic save of
    // 12.5 seconds, so even a partly applied load would show.
    SaveFiles() : folder("save_game_test") {
        folder.MakeFolder("savegames");
        host.appFolder = folder.Path();
        host.game.elapsedTime = 99.0f;
        host.game.gameMode = kModeBonusHunt;
    }
    void Write(const std::string& bytes) { folder.WriteFile("savegames/Ann.Save", bytes); }
    // Saved by a game data of its own (its host steps back for this one when it ends).
    std::string Valid(u32 mode = kModeClassic) {
        FakeWorldHost other;
        BuildGame(other.game);
        other.game.gameMode = mode;
        return SaveBytes(other.game);
    }
    void ExpectNothingLoaded(const std::string& bytes) {
        Write(bytes);
        // Without this, the message from an earlier file in the same test would satisfy the check
        // below.
        monitor.Clear();
        EXPECT_FALSE(host.game.LoadGame("Ann.Save"));
        // Refused by the check, not for want of a file.
        if (!bytes.empty()) EXPECT_TRUE(Logged(monitor, "is damaged, nothing loaded"));
        EXPECT_EQ(99.0f, host.game.elapsedTime);
        EXPECT_EQ(kModeBonusHunt, host.game.gameMode);
        EXPECT_TRUE(host.game.dranths.empty());
        EXPECT_EQ(nullptr, host.game.rover);
    }

    // Declared before the host, so the folder is there when the constructor hands over its path
    // and is removed after the host has gone.
    ScratchFolder folder;
    FakeWorldHost host;
    CaptureMonitor monitor; // one for the whole test: each is a window of its own on Windows
};

TEST_F(SaveFiles, CutAnywhereLoadsNothing) {
    const std::string bytes = Valid();
    // Runs from the empty file to one byte short of the whole, that is 0 to 887 bytes.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        ExpectNothingLoaded(bytes.substr(0, length));
    }
}

TEST_F(SaveFiles, DamagedPiecesLoadNothing) {
    // One damage: four bytes of a valid save replaced at an offset, with a label that is printed
    // when the case fails.
    struct Case {
        const char* what;
        std::size_t at;
        u32 value;
    };
    // Many values sit just past a limit: name length 9 needs 4 + 9 + 36 = 49 bytes in a chunk of
    // 48, and origin 25 follows the 24 that BuildGame's cargo carries. Where an ID is changed, the
    // upper half of the value repeats the low bytes of the chunk length, so that the ID alone is
    // wrong. Dranths 51 and 21 are refused because the save is a Classic one.
    const Case cases[] = {
        {"another first chunk", 0, 0x0101 | (48u << 16)},
        {"a name past the chunk", 6, 9},
        {"mode 9", Layout::kHeader - 4, 9},
        {"Dranth count near 4 GiB", Layout::kCount, 0xFFFFFFFF},
        {"one Dranth too many", Layout::kCount, 3},
        {"an unknown Dranth", Layout::kFirstEntry, 999},
        {"a Dranth of another mode", Layout::kFirstEntry, 51},
        {"a chunk past the end", Layout::kFirstEntry + 6, 0x7FFFFFF0},
        {"nine gone hulks", Layout::kFirstEntry + 10, 9},
        {"hulk ID 8", Layout::kFirstEntry + 14, 8},
        {"no current Dranth chunk", Layout::kCurrent, 0x0301 | (4u << 16)},
        {"current Dranth 999", Layout::kCurrent + 6, 999},
        {"current Dranth of another mode", Layout::kCurrent + 6, 21},
        {"colour 7", Layout::kRover + 8, 7},
        {"origin colour -2", Layout::kRover + 12, 0xFFFFFFFE},
        {"type 18", Layout::kRover, 18},
        {"origin 25", Layout::kRover + 4, 25},
        {"store count near 4 GiB", Layout::kStoreCount, 0xFFFFFFFF},
        {"store count one too many", Layout::kStoreCount, 2},
        {"cargo colour 7", Layout::kCargo + 8, 7},
    };
    const std::string valid = Valid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that a refusal can be put down to a single change.
        std::string bytes = valid;
        PutU32(bytes, c.at, c.value);
        ExpectNothingLoaded(bytes);
    }
}

TEST_F(SaveFiles, MissingFilesAndUnsafeNamesLoadNothing) {
    EXPECT_FALSE(host.game.LoadGame("Nobody.Save"));
    Write(Valid());
    for (const char* name : {"..\\Ann.Save", "x/../Ann.Save", "C:Ann.Save", "", "savegames/Ann.Save", ".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(host.game.LoadGame(name));
        EXPECT_FALSE(host.game.SaveGame(name));
    }
    // The good file holds 12.5, so 99 shows that no call above let it in.
    EXPECT_EQ(99.0f, host.game.elapsedTime);
}

TEST_F(SaveFiles, SaveReplacesTheOldFileOnlyWhenComplete) {
    BuildGame(host.game);
    ASSERT_TRUE(host.game.SaveGame("Ann.Save"));
    const std::string first = folder.ReadFile("savegames/Ann.Save");
    ASSERT_EQ(std::size_t(Layout::kEnd), first.size());
    EXPECT_FALSE(folder.Exists("savegames/Ann.Save.tmp"));
    // A folder standing where the temporary file goes: the save fails, the old one stays.
    folder.MakeFolder("savegames/Ann.Save.tmp");
    // Makes the second save differ from the first; otherwise an overwritten file would compare
    // equal.
    host.game.rover->score = 1;
    EXPECT_FALSE(host.game.SaveGame("Ann.Save"));
    EXPECT_EQ(first, folder.ReadFile("savegames/Ann.Save"));
}

TEST_F(SaveFiles, LoadedGameComesBackAsItWasSaved) {
    Write(Valid(kModeBonusHunt));
    // Kept in a variable so that the log is checked first: a refused save then reports the damage
    // message before the assertion ends the test.
    bool loaded = host.game.LoadGame("Ann.Save");
    EXPECT_FALSE(Logged(monitor, "damaged")); // every save the game writes passes the check
    ASSERT_TRUE(loaded);
    ASSERT_NE(nullptr, host.game.rover);
    EXPECT_EQ(kModeBonusHunt, host.game.gameMode);
    EXPECT_EQ(12.5f, host.game.elapsedTime);
    EXPECT_EQ(1u, host.game.currentDranthNumber);
    const CRover& rover = *host.game.rover;
    EXPECT_EQ(1234, rover.score);
    EXPECT_EQ(kModuleMapper, rover.cargo.type);
    // Must stop the test on an empty store, because back() is undefined there.
    ASSERT_FALSE(rover.store.empty());
    EXPECT_EQ(kModuleRadar, rover.store.back().type);
    // The first index is the Dranth number less one and the second is the bonus item's index, so
    // this flag belongs to item 1 of Dranth 1.
    EXPECT_EQ(1u, rover.found[0][1]);
    // The item found before saving is gone again.
    for (CGameObject* object : host.game.Dranth(1).objects)
        if (object->Is(kKindBonus)) EXPECT_EQ(static_cast<CBonus*>(object)->index == 1, object->dead);
}

// The fixture builds no game, so there is no rover to save.
TEST_F(SaveFiles, SaveWithoutGameFails) { EXPECT_FALSE(host.game.SaveGame("Ann.Save")); }

} // namespace
