// Save-game files: the header, the Dranths, the current Dranth and the rover. A save is
// built in memory and replaces the old file only once it is completely on disk; a load
// checks the whole file before it touches the running game.
#include "Bonus.h"
#include "GameData.h"
#include "Rover.h"
#include "SaveGameRecords.h"
#include "WorldHost.h"
#include "quellax/core/Chunk.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/core/Registry.h"
#include <ctime>
#include <vector>

namespace {

// No save of this game comes near this; anything larger is not one.
const u64 kMaxSaveBytes = 16u << 20;

std::string SavePath(const std::string& name) { return WorldHost().AppPath("savegames\\" + name); }

bool ReadCurrentDranth(CStream& stream, u32& number) {
    CChunk chunk;
    if (!chunk.Read(stream) || chunk.GetId() != kSaveCurrentDranthChunk) return false;
    CMemoryStream payload = chunk.GetPayloadStream();
    if (payload.Remaining() < 4) return false;
    number = payload.ReadU32();
    return !payload.IsError();
}

// Reads the whole save as LoadGame will apply it and answers whether every piece is sound:
// counts within the bytes left, Dranths the game has or the mode loads, a current Dranth
// of the mode, module records within their tables.
bool CheckSave(const CGameData& game, CStream& stream) {
    SaveGameHeader header;
    if (!ReadSaveGameHeader(stream, header)) return false;
    if (stream.Remaining() < 4) return false;
    u32 count = stream.ReadU32();
    // Each entry is a number and a chunk header at the least.
    if (stream.Remaining() < static_cast<u64>(count) * 10) return false;
    for (u32 i = 0; i < count; ++i) {
        u32 number = stream.ReadU32();
        if (stream.IsError()) return false;
        if (!game.dranths.count(number) && !ModeLoadsDranth(header.mode, number)) return false;
        DranthSaveRecord record;
        if (!ReadDranthSaveRecord(stream, record)) return false;
    }
    u32 current = 0;
    if (!ReadCurrentDranth(stream, current) || !ModeLoadsDranth(header.mode, current)) return false;
    RoverSaveRecord rover;
    return ReadRoverSaveRecord(stream, rover);
}

} // namespace

bool ModeLoadsDranth(u32 mode, u32 n) {
    if (mode == kModeSaucerArena) return n == 21;
    bool campaign = n >= 1 && n <= 20;
    if (mode == kModeSecondDranth || mode == kModeSecondDranthBoosted) return campaign || (n >= 51 && n <= 70);
    return mode < kGameModeCount && campaign;
}

SaveClock LocalSaveClock() {
    SaveClock clock;
    std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now)) {
        clock.day = static_cast<u32>(local->tm_mday);
        clock.month = static_cast<u32>(local->tm_mon + 1);
        clock.year = static_cast<u32>(local->tm_year + 1900);
        clock.hour = static_cast<u32>(local->tm_hour);
        clock.minute = static_cast<u32>(local->tm_min);
    }
    return clock;
}

void WriteSaveGame(CGameData& game, CStream& stream, const std::string& name, const SaveClock& clock) {
    SaveGameHeader header;
    header.name = name;
    header.day = clock.day;
    header.month = clock.month;
    header.year = clock.year;
    header.hour = clock.hour;
    header.minute = clock.minute;
    header.currentDranth = game.currentDranthNumber;
    header.elapsed = game.elapsedTime;
    header.bonusItems = game.rover->CountFoundBonusItems();
    header.mode = game.gameMode;
    WriteSaveGameHeader(stream, header);
    stream.WriteU32(static_cast<u32>(game.dranths.size()));
    for (auto& entry : game.dranths) {
        stream.WriteU32(entry.first);
        entry.second.Save(&stream);
    }
    CChunk current(kSaveCurrentDranthChunk);
    current.payload.AppendU32(game.currentDranthNumber);
    current.Write(stream);
    game.rover->Save(&stream);
}

bool CGameData::SaveGame(const std::string& fileName) {
    if (!IsSafeSaveName(fileName)) {
        LogError("SaveGame refuses the name %s", fileName.c_str());
        return false;
    }
    if (!rover) return false;
    CMemoryStream memory;
    memory.Open(2);
    WriteSaveGame(*this, memory, fileName, LocalSaveClock());
    CByteBuffer bytes = memory.GetContents();
    return SaveFileReplacing(SavePath(fileName).c_str(), [&bytes](CStream& stream) {
        return stream.WriteBytes(bytes.GetData(), bytes.GetSize()) == bytes.GetSize();
    });
}

bool CGameData::LoadGame(const std::string& fileName) {
    if (!IsSafeSaveName(fileName)) {
        LogError("LoadGame refuses the name %s", fileName.c_str());
        return false;
    }
    CFileStream file;
    if (!file.Open(SavePath(fileName).c_str(), 1)) return false;
    u64 size = file.GetSize();
    if (size == 0 || size > kMaxSaveBytes) return false;
    std::vector<u8> bytes(static_cast<std::size_t>(size));
    if (file.ReadBytes(bytes.data(), static_cast<u32>(size)) != size) return false;
    file.Close();

    CMemoryStream check(bytes.data(), static_cast<u32>(size), 1);
    if (!CheckSave(*this, check)) {
        LogError("LoadGame %s is damaged, nothing loaded", fileName.c_str());
        return false;
    }

    // Sound from here on: apply it as the game writes it.
    CMemoryStream stream(bytes.data(), static_cast<u32>(size), 1);
    SaveGameHeader header;
    ReadSaveGameHeader(stream, header);
    NewGame(header.mode);
    if (!rover) return false;
    elapsedTime = header.elapsed;
    u32 count = stream.ReadU32();
    for (u32 i = 0; i < count; ++i) {
        u32 number = stream.ReadU32();
        Dranth(number).Load(&stream);
    }
    u32 current = 0;
    ReadCurrentDranth(stream, current);
    rover->Load(&stream);
    EnterDranth(current);
    rover->ApplyModules();
    rover->ApplyGenerator();
    difficulty.Set(WorldHost().Settings().GetInt("Difficulty"));
    for (u32 n = 1; n <= kBonusDranths; ++n) {
        auto entry = dranths.find(n);
        if (entry == dranths.end()) continue;
        for (CGameObject* object : entry->second.objects) {
            if (!object->Is(kKindBonus)) continue;
            u32 index = static_cast<CBonus*>(object)->index;
            if (index < kBonusItemsPerDranth && rover->found[n - 1][index]) object->dead = true;
        }
    }
    return true;
}
