/*
 * Keeps settings as text and converts them to numbers on access, so values from a file and values
 * set in code go through the same parsing. Load and Save mirror each other: a count, then
 * length-prefixed keys and values. Load fills the live map directly, while Save hands
 * SaveFileReplacing a callback that reports whether the byte total came out as computed.
 */
#include "Registry.h"
#include "FileStream.h"
#include "Log.h"
#include <cstdio>
#include <cstdlib>

namespace {

// One u32-length-prefixed text of the file; false when it is cut or its length runs past
// the end of the file.
bool ReadText(CStream& stream, std::string& text) {
    u32 length = stream.ReadU32();
    // The length is checked before the resize, so a damaged value such as 0xFFFFFFFF is refused
    // instead of allocating 4 GB.
    if (stream.IsError() || !stream.CanDeliver(length, "CRegistry::Load")) return false;
    text.resize(length);
    return length == 0 || stream.ReadBytes(&text[0], length) == length;
}

} // namespace

s32 CRegistry::GetInt(const std::string& key) const {
    EntryMap::const_iterator entry = entries.find(key);
    // The cast through u32 keeps the low 32 bits: "#FFFFFFFF" parses as 4294967295 and is returned
    // as -1.
    return entry == entries.end() ? 0 : static_cast<s32>(static_cast<u32>(ParseInt(entry->second, 10)));
}

f32 CRegistry::GetFloat(const std::string& key) const {
    EntryMap::const_iterator entry = entries.find(key);
    return entry == entries.end() ? 0.0f : static_cast<f32>(std::atof(entry->second.c_str()));
}

void CRegistry::SetInt(const std::string& key, s32 value) { entries[key] = std::to_string(value); }

void CRegistry::SetFloat(const std::string& key, f32 value) {
    // A sign, 30 digits, a point and a short exponent or leading zeros stay well below 64
    // characters. Nine significant digits are already enough for a float to read back unchanged.
    char text[64];
#if defined(_WIN32)
    _gcvt(static_cast<f64>(value), 30, text);
#else
    std::snprintf(text, sizeof text, "%.30g", static_cast<f64>(value));
#endif
    entries[key] = text;
}

void CRegistry::SetString(const std::string& key, const std::string& value) { entries[key] = value; }

bool CRegistry::Load(const char* file) {
    entries.clear();
    CFileStream stream;
    if (!stream.Open(file, 1)) return false;
    s32 count = stream.ReadS32();
    if (stream.IsError()) {
        LogWarning("CRegistry::Load %s is too short for its entry count", file);
        return false;
    }
    for (s32 i = 0; i < count; ++i) {
        std::string key, value;
        if (!ReadText(stream, key) || !ReadText(stream, value)) {
            LogWarning("CRegistry::Load %s is damaged after %d of %d entries", file, i, count);
            return false;
        }
        // A key that occurs twice in the file keeps its later value.
        entries[key] = value;
    }
    return true;
}

bool CRegistry::Save(const char* file) const {
    return SaveFileReplacing(file, [this](CStream& stream) {
        // Starts with the 4 bytes of the count; each entry adds two 4-byte lengths and its text.
        // One entry "a" = "10" gives 4 + 8 + 1 + 2 = 15.
        u64 expected = 4;
        u64 written = stream.WriteU32(static_cast<u32>(entries.size()));
        for (const EntryMap::value_type& entry : entries) {
            expected += 8 + entry.first.size() + entry.second.size();
            written += stream.WriteString(entry.first);
            written += stream.WriteString(entry.second);
        }
        return written == expected;
    });
}

s64 CRegistry::ParseInt(const std::string& text, u32 radix) {
    size_t position = 0;
    // A prefix overrides the radix passed in: "0x1F" reads as 1 * 16 + 15 = 31, even with radix
    // 10.
    if (text.size() >= 2 && text[0] == '0' && text[1] == 'x') {
        position = 2;
        radix = 16;
    }
    if (!text.empty() && text[0] == '#') {
        position = 1;
        radix = 16;
    }
    while (position < text.size() && text[position] == ' ') ++position;

    // Unsigned arithmetic, so that overflow wraps.
    u64 value = 0;
    bool negative = false;
    for (size_t i = position; i < text.size(); ++i) {
        char c = text[i];
        if (radix == 16) {
            value <<= 4;
            if (c >= '0' && c <= '9') value += static_cast<u64>(c - '0');
            else if (c >= 'a' && c <= 'f') value += static_cast<u64>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value += static_cast<u64>(c - 'A' + 10);
        } else {
            // Any radix other than 16 is read as decimal.
            value *= 10;
            if (c >= '0' && c <= '9') value += static_cast<u64>(c - '0');
            else if (c == '-' && i == 0) negative = true;
        }
    }
    // Two's complement negation in unsigned arithmetic: for "-12", ~12 + 1 is 2^64 - 12, which the
    // cast turns into -12.
    if (negative) value = ~value + 1;
    return static_cast<s64>(value);
}
