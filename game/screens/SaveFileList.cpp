#include "SaveFileList.h"
#include "quellax/core/Chunk.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/core/TextHelpers.h"
#include <algorithm>
#include <list>

const char* const kCorruptedSaveData = "Corrupted Save Data";

namespace {

const u16 kHeaderChunk = 0x100;
// The Second Dranth modes number their Dranths from 51 on.
const u32 kSecondDranthOffset = 50;

enum SavedMode : u32 { kBonusHunt = 3, kSecondDranth = 2, kBoosted = 4, kSecondDranthBoosted = 5 };

// A field of which fewer than 4 bytes remain reads as 0 (ReadU32 answers 0 then).
u32 ReadField(CStream& payload) { return payload.ReadU32(); }

// Skips the stored name without reserving what its length claims: the payload can
// only deliver what it holds.
void SkipStoredName(CStream& payload) {
    const u32 length = payload.ReadU32();
    const u64 skip = std::min<u64>(length, payload.Remaining());
    payload.Seek(static_cast<s64>(skip), 1);
}

// ASCII letters only: the names are typed from ASCII keys, and the C library's case
// mapping follows the locale.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string text) {
    for (char& c : text) c = UpperAscii(c);
    return text;
}

} // namespace

std::string DescribeSave(CStream& stream, SaveDetail detail) {
    CChunk header;
    // Read refuses a length beyond the bytes the file still holds before allocating.
    if (!header.Read(stream) || header.GetId() != kHeaderChunk) return kCorruptedSaveData;
    CMemoryStream payload = header.GetPayloadStream();
    SkipStoredName(payload);
    const u32 day = ReadField(payload);
    const u32 month = ReadField(payload);
    const u32 year = ReadField(payload);
    const u32 hour = ReadField(payload);
    const u32 minute = ReadField(payload);
    u32 dranth = ReadField(payload);
    if (dranth > kSecondDranthOffset) dranth -= kSecondDranthOffset;
    CTextFormatter text = MakeFormatter("Save Date: %1%.%2%.%3% %4%:%05:2%\nCurrent Dranth: %6%");
    for (u32 field : {day, month, year, hour, minute}) text = AddUnsigned(text, field & 0xFFFF);
    std::string description = AddUnsigned(text, dranth).Str();
    if (detail == SaveDetail::kDateAndDranth) return description;

    ReadField(payload); // elapsed time, not shown
    const s32 bonusItems = static_cast<s32>(ReadField(payload));
    switch (ReadField(payload)) {
        case kBonusHunt:
            description += AddInt(MakeFormatter("\nBonus Hunt: Collected Items %1%/100"), bonusItems).Str();
            break;
        case kSecondDranth: description += "\nSecond Dranth"; break;
        case kSecondDranthBoosted: description += "\nSecond Dranth Boosted"; break;
        case kBoosted: description += "\nBoosted"; break;
        default: break;
    }
    return description;
}

std::string SaveNameOfPath(const std::string& path) {
    const size_t slash = path.rfind('\\');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

std::vector<SaveEntry> ListSaveFiles(const std::string& folder, SaveDetail detail) {
    std::list<std::string> paths;
    FindFiles(JoinPath(folder, "*.save", '\\').c_str(), paths, false, true);
    std::vector<SaveEntry> entries;
    for (const std::string& path : paths) {
        SaveEntry entry{SaveNameOfPath(path), kCorruptedSaveData};
        CFileStream file(path.c_str(), 1);
        if (file.IsOpen()) entry.description = DescribeSave(file, detail);
        // The player sees the row; a maintainer learns which file it is.
        if (entry.description == kCorruptedSaveData)
            LogWarning("Save file %s is damaged: its header cannot be read; it is listed as \"%s\"", path.c_str(),
                       kCorruptedSaveData);
        entries.push_back(entry);
    }
    return entries;
}

bool IsUnsafeSaveName(const std::string& name) {
    if (name.find_first_of("\\/:") != std::string::npos) return true;
    // Windows takes the part before the first dot, blanks behind it dropped, as the device.
    std::string device = Upper(name.substr(0, name.find('.')));
    while (!device.empty() && device.back() == ' ') device.pop_back();
    if (device == "CON" || device == "PRN" || device == "AUX" || device == "NUL") return true;
    const bool numbered = device.size() == 4 && device[3] >= '1' && device[3] <= '9';
    return numbered && (device.compare(0, 3, "COM") == 0 || device.compare(0, 3, "LPT") == 0);
}

bool SameSaveName(const std::string& a, const std::string& b) { return Upper(a) == Upper(b); }
