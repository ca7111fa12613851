#pragma once
// High-score tables: ranked (score, name, extra bytes) entries with a file form.
//
// A fixed-size table always holds its number of places; a score below the last place is
// refused. A variable-size table grows with each entry. An equal score ranks above the
// entries it equals. The extra size is not stored in the file: reader and writer agree
// on it, as on the kind of table.
//
// File forms, little-endian, unpadded. Entry record:
//     s32 score, u32 name length, name bytes, extra bytes (extra size of them)
// Fixed size: exactly the table's number of records. Variable size: u32 0xCDCDCDCD,
// u32 count, count records.
#include "Types.h"
#include <string>
#include <vector>

class CStream;

struct ScoreEntry {
    ScoreEntry() = default;
    // extra may be null: the bytes are then zero.
    ScoreEntry(const std::string& name, s32 score, u32 extraSize, const void* extra);
    ScoreEntry(const ScoreEntry& other);
    ScoreEntry& operator=(const ScoreEntry& other);
    ~ScoreEntry();

    std::string name;
    s32 score = 0;
    u32 extraSize = 0;
    // extraSize owned bytes; null when extraSize is 0.
    u8* extra = nullptr;
};

class CScore {
public:
    static const u32 kVariableMarker = 0xCDCDCDCDu;

    // fixedCount places (0: variable size) with empty names, score 0 and zeroed extras.
    CScore(u32 fixedCount, u32 extraSize, bool higherFirst);

    // The rank (from 1) a new score would take; 0 when a fixed table refuses it.
    u32 GetRank(s32 score) const;
    // Places a new entry at its rank; in a fixed table the last entry falls off. A null
    // extra keeps the extra bytes of the place in a fixed table (zero in a variable one).
    bool Insert(s32 score, const std::string& name, const void* extra);
    // Overwrites the entry at rank without reordering; logs and refuses a rank outside.
    bool SetEntry(u32 rank, s32 score, const std::string& name, const void* extra);
    // 0 and an empty name outside the table.
    s32 GetScore(u32 rank) const;
    std::string GetName(u32 rank) const;
    u32 GetCount() const { return static_cast<u32>(entries_.size()); }
    const ScoreEntry* GetEntry(u32 rank) const;

    // Writes a new file beside file, which replaces it only when complete; false (and
    // the old file as it was) otherwise.
    bool Save(const char* file) const;
    // False, with the table as it was, for a missing file, a file of the other form or a
    // damaged one (a length beyond its end). Places past the end of a short fixed-form
    // file become score 0 with an empty name.
    bool Load(const char* file);

private:
    // reader names the file in the one warning a damaged file gets.
    bool LoadVariable(CStream& stream, std::vector<ScoreEntry>& loaded, const char* reader) const;
    bool LoadFixed(CStream& stream, std::vector<ScoreEntry>& loaded, const char* reader) const;

    std::vector<ScoreEntry> entries_;
    u32 fixedCount_;
    u32 extraSize_;
    bool higherFirst_;
};
