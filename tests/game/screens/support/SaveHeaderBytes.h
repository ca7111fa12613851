#pragma once
// Save files as the load and save screens see them: the header chunk 0x100 written field
// by field as the world's SaveGame writes it, then whatever follows. Fields can be left
// off the end to make a cut header, and the chunk's length or the name's length can be
// forged to make a hostile one.
#include "quellax/core/Types.h"
#include <cstring>
#include <string>

struct SaveHeaderBytes {
    std::string storedName = "Slot";
    u32 day = 16, month = 12, year = 2026, hour = 4, minute = 30;
    u32 dranth = 3;
    f32 elapsed = 12.5f;
    u32 bonusItems = 0;
    u32 mode = 0;
    // How many of the ten fields after the name are written (10: all).
    int fieldsKept = 10;
    // Replaces the true lengths when set.
    bool forgeChunkLength = false;
    u32 chunkLength = 0;
    bool forgeNameLength = false;
    u32 nameLength = 0;
    u16 chunkId = 0x100;

    std::string Bytes() const {
        std::string payload;
        AppendU32(payload, forgeNameLength ? nameLength : static_cast<u32>(storedName.size()));
        payload += storedName;
        u32 elapsedBits;
        static_assert(sizeof(elapsedBits) == sizeof(elapsed), "f32 is 32 bits");
        std::memcpy(&elapsedBits, &elapsed, sizeof(elapsedBits));
        const u32 fields[] = {day, month, year, hour, minute, dranth, elapsedBits, bonusItems, mode};
        for (int i = 0; i < fieldsKept && i < 9; ++i) AppendU32(payload, fields[i]);
        std::string bytes;
        bytes += static_cast<char>(chunkId & 0xFF);
        bytes += static_cast<char>(chunkId >> 8);
        AppendU32(bytes, forgeChunkLength ? chunkLength : static_cast<u32>(payload.size()));
        return bytes + payload + std::string("\x00\x03\x00\x00\x00\x00", 6);
    }

    static void AppendU32(std::string& bytes, u32 value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
    }
};
