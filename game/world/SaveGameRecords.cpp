/*
 * Reads and writes the parts of a save game. Each reader checks the bytes left before it takes a
 * variable amount, fills a local record and assigns it to the caller's only after the last check,
 * so a refusal leaves the caller's record unchanged even if the stream has moved on. Header and
 * Dranth records each sit in a chunk with its own id, while module and rover records are read
 * straight from the stream. The field order is the format, so a reader and its writer must change
 * together.
 */
#include "SaveGameRecords.h"
#include "quellax/core/Chunk.h"
#include "quellax/core/MemoryStream.h"

namespace {

// Nine 32-bit values, 36 bytes; ReadRoverSaveRecord also multiplies by it to test a stored count.
const u32 kModuleRecordBytes = 9 * 4;
const u32 kMaxHulkIds = 8;

} // namespace

bool ReadSaveGameHeader(CStream& stream, SaveGameHeader& header) {
    CChunk chunk;
    if (!chunk.Read(stream) || chunk.GetId() != kSaveHeaderChunk) return false;
    CMemoryStream payload = chunk.GetPayloadStream();
    SaveGameHeader read;
    if (payload.Remaining() < 4) return false;
    // The length comes from the file, so it is tested before resize allocates for it. The sum is
    // made in 64 bits: 0xFFFFFFFF + 36 would wrap to 35 in 32 bits and pass.
    u32 nameLength = payload.ReadU32();
    // The name, then nine 32-bit values.
    if (payload.Remaining() < static_cast<u64>(nameLength) + 36) return false;
    read.name.resize(nameLength);
    // An empty name skips the read, as there is no byte to fetch.
    if (nameLength && payload.ReadBytes(&read.name[0], nameLength) != nameLength) return false;
    read.day = payload.ReadU32();
    read.month = payload.ReadU32();
    read.year = payload.ReadU32();
    read.hour = payload.ReadU32();
    read.minute = payload.ReadU32();
    read.currentDranth = payload.ReadU32();
    read.elapsed = payload.ReadFloat();
    read.bonusItems = payload.ReadU32();
    read.mode = payload.ReadU32();
    // Refusing modes from 6 up here lets later code use the mode as a table index.
    if (payload.IsError() || read.mode >= kGameModeCount) return false;
    header = read;
    return true;
}

// Collects the fields in a memory stream first, because the chunk takes its payload as one
// finished block. The order must stay that of ReadSaveGameHeader.
void WriteSaveGameHeader(CStream& stream, const SaveGameHeader& header) {
    CMemoryStream payload;
    payload.Open(2);
    payload.WriteString(header.name);
    payload.WriteU32(header.day);
    payload.WriteU32(header.month);
    payload.WriteU32(header.year);
    payload.WriteU32(header.hour);
    payload.WriteU32(header.minute);
    payload.WriteU32(header.currentDranth);
    payload.WriteFloat(header.elapsed);
    payload.WriteU32(header.bonusItems);
    payload.WriteU32(header.mode);
    CChunk chunk(kSaveHeaderChunk);
    chunk.payload = payload.GetContents();
    chunk.Write(stream);
}

bool ReadDranthSaveRecord(CStream& stream, DranthSaveRecord& record) {
    CChunk chunk;
    if (!chunk.Read(stream) || chunk.GetId() != kSaveDranthChunk) return false;
    CMemoryStream payload = chunk.GetPayloadStream();
    if (payload.Remaining() < 4) return false;
    u32 count = payload.ReadU32();
    // Each id takes 4 bytes and the position and heading 16, so a count of 3 needs 28 bytes. The
    // limit of 8 matches the ids 0 to 7 accepted below.
    if (count > kMaxHulkIds || payload.Remaining() < static_cast<u64>(count) * 4 + 16) return false;
    DranthSaveRecord read;
    for (u32 i = 0; i < count; ++i) {
        u32 id = payload.ReadU32();
        if (id >= kMaxHulkIds) return false;
        read.goneIds.push_back(id);
    }
    read.position.x = payload.ReadFloat();
    read.position.y = payload.ReadFloat();
    read.position.z = payload.ReadFloat();
    read.heading = payload.ReadFloat();
    if (payload.IsError()) return false;
    record = read;
    return true;
}

bool ReadModuleRecord(CStream& stream, CModule& module) {
    // Tested before Load, so a record cut short is refused without moving the stream.
    if (stream.Remaining() < kModuleRecordBytes) return false;
    CModule read;
    if (!read.Load(&stream) || stream.IsError()) return false;
    if (read.type > kModuleTypeLast || read.origin > kModuleOriginLast) return false;
    module = read;
    return true;
}

// The order is six slots, the store's count and modules, the score, the cargo, then the found
// flags.
bool ReadRoverSaveRecord(CStream& stream, RoverSaveRecord& record) {
    RoverSaveRecord read;
    for (CModule& slot : read.slots)
        if (!ReadModuleRecord(stream, slot)) return false;
    if (stream.Remaining() < 4) return false;
    // The product with the record size needs 64 bits: 477218589 records of 36 bytes would wrap to
    // 20 in 32 bits, and resize would then be asked for all of them.
    u32 stored = stream.ReadU32();
    // Every stored module takes a whole record: a count the bytes left cannot hold is damage.
    if (stream.Remaining() < static_cast<u64>(stored) * kModuleRecordBytes) return false;
    read.store.resize(stored);
    for (CModule& module : read.store)
        if (!ReadModuleRecord(stream, module)) return false;
    if (stream.Remaining() < 4) return false;
    read.score = stream.ReadS32();
    if (!ReadModuleRecord(stream, read.cargo)) return false;
    // 20 Dranths of 5 items at 4 bytes each: 400 bytes.
    if (stream.Remaining() < sizeof read.found) return false;
    for (auto& dranth : read.found)
        for (u32& flag : dranth) flag = stream.ReadU32() != 0 ? 1 : 0;
    if (stream.IsError()) return false;
    record = read;
    return true;
}

bool IsSafeSaveName(const std::string& name) {
    // With every separator refused a ".." inside a name ("a..b.Save") stays in the folder;
    // only the whole names "." and ".." mean the folder itself and the one above it.
    if (name.empty() || name == "." || name == "..") return false;
    // Unsigned, because as signed chars the bytes from 0x80 up would be negative and be refused as
    // control characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == '\\' || c == '/' || c == ':') return false;
    return true;
}
