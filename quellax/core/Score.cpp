/*
 * Keeps a ranked table whose order is simply the order of the vector: rank r is entries_[r - 1],
 * and nothing here sorts. Insert asks GetRank for the place and makes room there, while SetEntry
 * and the loaders take positions as given. Each entry owns its block of extra bytes, so copying an
 * entry copies the block too. Load builds a second vector and swaps it in only after the whole
 * read was accepted.
 */
#include "Score.h"
#include "FileStream.h"
#include "Log.h"
#include <cstring>

ScoreEntry::ScoreEntry(const std::string& name, s32 score, u32 extraSize, const void* extraBytes)
    : name(name), score(score), extraSize(extraSize), extra(extraSize ? new u8[extraSize]() : nullptr) {
    if (extra && extraBytes) std::memcpy(extra, extraBytes, extraSize);
}

// Delegating with other.extra allocates a new block and copies the bytes into it, so two entries
// never delete the same block.
ScoreEntry::ScoreEntry(const ScoreEntry& other) : ScoreEntry(other.name, other.score, other.extraSize, other.extra) {}

ScoreEntry& ScoreEntry::operator=(const ScoreEntry& other) {
    if (this != &other) {
        // The copy comes first: if its allocation throws, this entry is unchanged. After the swaps
        // the copy holds the old block, and its destructor frees it.
        ScoreEntry copy(other);
        std::swap(name, copy.name);
        std::swap(score, copy.score);
        std::swap(extraSize, copy.extraSize);
        std::swap(extra, copy.extra);
    }
    return *this;
}

ScoreEntry::~ScoreEntry() { delete[] extra; }

CScore::CScore(u32 fixedCount, u32 extraSize, bool higherFirst)
    : entries_(fixedCount, ScoreEntry(std::string(), 0, extraSize, nullptr)),
      fixedCount_(fixedCount),
      extraSize_(extraSize),
      higherFirst_(higherFirst) {}

// Finds the first entry that the score equals or beats. With higher first and 300, 200, 100 held,
// 200 gets rank 2; 50 beats none and gets 0 in a fixed table, 4 in a variable one.
u32 CScore::GetRank(s32 score) const {
    for (size_t i = 0; i < entries_.size(); ++i) {
        s32 held = entries_[i].score;
        if (higherFirst_ ? held <= score : held >= score) return static_cast<u32>(i + 1);
    }
    return fixedCount_ ? 0 : static_cast<u32>(entries_.size() + 1);
}

bool CScore::Insert(s32 score, const std::string& name, const void* extra) {
    u32 rank = GetRank(score);
    if (rank == 0) return false;
    if (!fixedCount_) {
        entries_.insert(entries_.begin() + (rank - 1), ScoreEntry(name, score, extraSize_, extra));
        return true;
    }
    // Moves entries down from the back, so each is copied before it is overwritten. With 5 places
    // and rank 2, i runs 4, 3, 2, and index 1 is left for SetEntry to overwrite. For the last rank
    // nothing moves.
    for (size_t i = entries_.size() - 1; i >= rank; --i) entries_[i] = entries_[i - 1];
    return SetEntry(rank, score, name, extra);
}

bool CScore::SetEntry(u32 rank, s32 score, const std::string& name, const void* extra) {
    if (rank < 1 || rank > entries_.size()) {
        Log("CScore::SetEntry %d out of bounds", static_cast<int>(rank));
        return false;
    }
    ScoreEntry& entry = entries_[rank - 1];
    entry.score = score;
    entry.name = name;
    // The caller's extra must point to at least extraSize_ bytes; no length is passed with it.
    if (extraSize_ && extra && entry.extra) std::memcpy(entry.extra, extra, extraSize_);
    return true;
}

s32 CScore::GetScore(u32 rank) const {
    const ScoreEntry* entry = GetEntry(rank);
    return entry ? entry->score : 0;
}

std::string CScore::GetName(u32 rank) const {
    const ScoreEntry* entry = GetEntry(rank);
    return entry ? entry->name : std::string();
}

const ScoreEntry* CScore::GetEntry(u32 rank) const {
    // The pointer refers into the vector, so an Insert into a variable table or a successful Load
    // can leave it dangling.
    return rank >= 1 && rank <= entries_.size() ? &entries_[rank - 1] : nullptr;
}

bool CScore::Save(const char* file) const {
    return SaveFileReplacing(file, [this](CStream& stream) {
        // Counts what a complete file must hold: 8 bytes for marker and count in the variable
        // form, then 8 bytes plus name and extra bytes per record. Ten fixed places with empty
        // names and 4 extra bytes make 10 * 12 = 120.
        u64 expected = 0, written = 0;
        if (!fixedCount_) {
            expected += 8;
            written += stream.WriteU32(kVariableMarker);
            written += stream.WriteU32(static_cast<u32>(entries_.size()));
        }
        for (const ScoreEntry& entry : entries_) {
            expected += 8 + entry.name.size() + extraSize_;
            written += stream.WriteS32(entry.score);
            written += stream.WriteString(entry.name);
            if (extraSize_) written += stream.WriteBytes(entry.extra, extraSize_);
        }
        return written == expected;
    });
}

namespace {

// A record's name: false when its length runs past the end of the file.
bool ReadName(CStream& stream, std::string& name, const char* reader) {
    name.clear();
    u32 length = stream.ReadU32();
    // Answers true with an empty name, which lets LoadFixed go on filling the remaining places.
    // LoadVariable accepts no short file and therefore tests the stream again after this call.
    if (stream.IsError()) return true; // the file ended before the record
    if (!stream.CanDeliver(length, reader)) return false;
    name.resize(length);
    return length == 0 || stream.ReadBytes(&name[0], length) == length;
}

} // namespace

bool CScore::LoadVariable(CStream& stream, std::vector<ScoreEntry>& loaded, const char* reader) const {
    u32 marker = stream.ReadU32();
    // A file without the marker is refused without a log line, being taken for another form. Once
    // the marker has matched, a file that ends early is logged through cut.
    if (stream.IsError() || marker != kVariableMarker) return false;
    auto cut = [reader] {
        LogError("%s the table ends within its entries", reader);
        return false;
    };
    u32 count = stream.ReadU32();
    if (stream.IsError()) return cut();
    // Checks the smallest size the records can have before allocating them. The product is formed
    // in 64 bits: a count of 0x20000000 times 8 would wrap to 0 in 32.
    if (!stream.CanDeliver(u64(count) * (8 + u64(extraSize_)), reader)) return false;
    // Gives every entry its own zeroed extra block, which the loop below reads into.
    loaded.assign(count, ScoreEntry(std::string(), 0, extraSize_, nullptr));
    for (ScoreEntry& entry : loaded) {
        entry.score = stream.ReadS32();
        if (stream.IsError()) return cut();
        if (!ReadName(stream, entry.name, reader)) return false;
        if (stream.IsError()) return cut();
        if (extraSize_ && stream.ReadBytes(entry.extra, extraSize_) != extraSize_) return cut();
    }
    return true;
}

bool CScore::LoadFixed(CStream& stream, std::vector<ScoreEntry>& loaded, const char* reader) const {
    stream.Seek(0, 0);
    // Copying the current table supplies the right number of places, each with an extra block to
    // read into.
    loaded = entries_;
    for (size_t i = 0; i < loaded.size(); ++i) {
        ScoreEntry& entry = loaded[i];
        entry.score = stream.ReadS32();
        // A variable-form file begins with the marker where a score would stand.
        if (i == 0 && static_cast<u32>(entry.score) == kVariableMarker) return false;
        if (!ReadName(stream, entry.name, reader)) return false;
        if (extraSize_) stream.ReadBytes(entry.extra, extraSize_);
    }
    return true;
}

bool CScore::Load(const char* file) {
    CFileStream stream;
    if (!stream.Open(file, 1)) return false;
    std::vector<ScoreEntry> loaded;
    const std::string reader = std::string("CScore::Load ") + file;
    // Read aside, so that a refused or damaged file leaves the table as it was.
    if (!(fixedCount_ ? LoadFixed(stream, loaded, reader.c_str()) : LoadVariable(stream, loaded, reader.c_str())))
        return false;
    entries_.swap(loaded);
    return true;
}
