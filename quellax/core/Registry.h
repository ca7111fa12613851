#pragma once
// A settings map: text keys to text values, with integer and float access and a file
// form. The frame's "GlobalRegistry" service, the game's settings ("data\\config.var")
// and the particle settings are all of this kind. A missing key reads as 0.
//
// File form, little-endian, nothing else in the file:
//     u32 count, then count times: u32 key length, key bytes, u32 value length, value bytes
// with the entries in key order.
#include "Service.h"
#include <map>
#include <string>

class CRegistry : public IService {
public:
    // Keys in plain byte order; unique and case-sensitive.
    typedef std::map<std::string, std::string> EntryMap;

    CRegistry() = default;
    // Settings of derived kinds (particle physics, emitters) are deleted through this base.
    virtual ~CRegistry() = default;

    // The value read by ParseInt, low 32 bits; 0 for a missing key.
    s32 GetInt(const std::string& key) const;
    // atof of the value; 0.0 for a missing key.
    f32 GetFloat(const std::string& key) const;
    // "%d".
    void SetInt(const std::string& key, s32 value);
    // Up to 30 significant digits in the C library's general form (gcvt).
    void SetFloat(const std::string& key, f32 value);
    void SetString(const std::string& key, const std::string& value);
    // Get-or-insert: a missing key is inserted with an empty value.
    std::string& operator[](const std::string& key) { return entries[key]; }

    // Empties the map, then reads file. False when the file cannot be opened or is
    // damaged (too short for its count, or a length beyond its end), with a log line for
    // damage; the entries read before the damage are kept.
    bool Load(const char* file);
    // Writes the map to a new file beside file, which replaces file only when every byte
    // was written; false (and the old file as it was) otherwise.
    bool Save(const char* file) const;

    // Text to number behind GetInt. "0x" (lower-case x) or "#" in front means hexadecimal;
    // blanks after it are skipped; a '-' counts only as the very first character. Every
    // other character is a digit position, adding 0 unless it is a digit, so "12ab" reads
    // as 1200. Overflow wraps.
    static s64 ParseInt(const std::string& text, u32 radix);

    // Open to callers for listing.
    EntryMap entries;
};
