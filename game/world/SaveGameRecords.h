#pragma once
// The pieces of a save game as plain records, and their readers. A reader checks what it
// reads (lengths against the bytes left, ids, colours, types) and answers false for
// anything a save of this game cannot hold, so that a damaged file is refused before any
// of it reaches the running game.
#include "Module.h"
#include "WorldTypes.h"
#include "quellax/graphics/Vector3.h"
#include <string>
#include <vector>

class CStream;

const u16 kSaveHeaderChunk = 0x0100;
const u16 kSaveDranthChunk = 0x0200;
const u16 kSaveCurrentDranthChunk = 0x0300;

// What the save list shows of a save: the header chunk.
struct SaveGameHeader {
    std::string name; // as it was passed to SaveGame (".Save" included)
    u32 day = 0, month = 0, year = 0, hour = 0, minute = 0;
    u32 currentDranth = 0;
    f32 elapsed = 0.0f;
    u32 bonusItems = 0;
    u32 mode = kModeClassic;
};

// One Dranth's chunk: the hulk IDs (0 to 7) no longer there, the saved rover place.
struct DranthSaveRecord {
    std::vector<u32> goneIds;
    CVector3 position;
    f32 heading = 0.0f;
};

struct RoverSaveRecord {
    CModule slots[6];
    std::vector<CModule> store;
    s32 score = 0;
    CModule cargo;
    u32 found[kBonusDranths][kBonusItemsPerDranth] = {}; // 0 or 1
};

// Each reads one piece at the stream's position. The header reader refuses a first chunk
// of another id and a mode outside 0 to 5.
bool ReadSaveGameHeader(CStream& stream, SaveGameHeader& header);
void WriteSaveGameHeader(CStream& stream, const SaveGameHeader& header);
bool ReadDranthSaveRecord(CStream& stream, DranthSaveRecord& record);
// A module record whose type, origin or colours are outside their tables is refused.
bool ReadModuleRecord(CStream& stream, CModule& module);
// Found flags are read as 0 or 1.
bool ReadRoverSaveRecord(CStream& stream, RoverSaveRecord& record);

// A save's file name as the screens pass it ("name.Save") must stay inside the save-game
// folder: no path separators, drive colons or control characters, and not the whole
// name "." or "..".
bool IsSafeSaveName(const std::string& name);

class CGameData;

// The local time a save is stamped with.
struct SaveClock {
    u32 day = 0, month = 0, year = 0, hour = 0, minute = 0;
};
SaveClock LocalSaveClock();

// The whole save of a running game (it needs the rover): header, Dranths, current Dranth,
// rover. SaveGame writes it to a file.
void WriteSaveGame(CGameData& game, CStream& stream, const std::string& name, const SaveClock& clock);

// Whether a game of mode loads Dranth n: 21 in Saucer Arena, 1 to 20 and 51 to 70 in the
// Second Dranth modes, 1 to 20 in the others.
bool ModeLoadsDranth(u32 mode, u32 n);
