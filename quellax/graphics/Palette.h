#pragma once
// Colour tables of the palette pixel formats, and the free colour helpers.
//
// Colours are u32 values 0xAARRGGBB (0x00RRGGBB where no alpha is meant). A palette holds
// red, green, blue triples, red first, both in memory and in the image files' 768-byte
// palette block.
#include "GlobalHeapObject.h"
#include "quellax/core/FileSystem.h"
#include "quellax/core/Types.h"

class CPalette : public CGlobalHeapObject {
public:
    // The entries of an image file's palette block.
    static const u32 kBlockEntries = 256;
    static const u32 kBlockBytes = kBlockEntries * 3;
    // More entries than any palette format indexes; larger counts are refused.
    static const u32 kMaxEntries = 65536;

    // 256 black entries.
    CPalette();
    CPalette(const CPalette& source);
    CPalette& operator=(const CPalette& source);
    ~CPalette();

    // Replaces the entries by count black ones. False (and no entries) when the count is
    // above kMaxEntries or the block cannot be had.
    bool Create(u32 count);
    void Clear();

    // Reads a palette block at the file's current position into 256 entries. A short
    // read leaves the missing entries black.
    bool LoadAt(FileSystem::Handle file);
    // The first 256 entries as a palette block; entries the palette lacks are zero.
    void ToBlock(u8 (&block)[kBlockBytes]) const;

    bool SetColor(u32 index, u8 red, u8 green, u8 blue);
    // The channel of an entry; 0 for an index at or above the count.
    u8 GetRed(u32 index) const;
    u8 GetGreen(u32 index) const;
    u8 GetBlue(u32 index) const;
    // The entry as 0x00RRGGBB, 0 for an index at or above the count. Does not log.
    u32 GetRgb(u32 index) const;

    // The index of the entry nearest to a 0x00RRGGBB colour: an exact match first, else
    // the lowest index under the distance bound, else 0.
    u32 FindColour(u32 colour) const;

    const u8* GetEntries() const { return entries_; }
    u32 GetCount() const { return count_; }

private:
    u8 Channel(u32 index, u32 channel, const char* missingMessage) const;

    u8* entries_ = nullptr; // count_ * 3 bytes
    u32 count_ = 0;

    friend struct GraphicsLayout;
};

// Red, green and blue each scaled by percent and capped at 255; alpha unchanged.
u32 ScaleColour(u32 colour, u32 percent);
// 15- and 16-bit pixels to 0x00RRGGBB: c * 255 / 31, the 6-bit green g * 255 / 63.
u32 Rgb555ToRgb(u16 pixel);
u32 Rgb565ToRgb(u16 pixel);
// Each of the four bytes mixed as (a * alpha + b * (255 - alpha)) / 255; alpha 0 to 255.
u32 LerpColour(u32 a, u32 b, u32 alpha);
