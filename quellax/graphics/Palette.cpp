/*
 * Keeps a palette as one heap block of three-byte entries and answers colour queries from it; the
 * free helpers below scale, expand and mix packed colours without a palette. Create and Clear
 * change the block pointer and the count together, and the constructors, assignment and LoadAt go
 * through them. SetColor reports a failed index or an absent block in the log, while GetRgb and
 * FindColour stay silent, so they suit calls made per pixel.
 */
#include "Palette.h"
#include "quellax/core/Log.h"
#include <cstdlib>
#include <cstring>

CPalette::CPalette() { Create(kBlockEntries); }

CPalette::CPalette(const CPalette& source) {
    if (Create(source.count_) && source.entries_) std::memcpy(entries_, source.entries_, count_ * 3);
}

CPalette& CPalette::operator=(const CPalette& source) {
    // Self-assignment has to leave before Clear, which would free the entries about to be copied.
    if (this == &source) return *this;
    Clear();
    if (source.entries_ && Create(source.count_)) std::memcpy(entries_, source.entries_, count_ * 3);
    return *this;
}

CPalette::~CPalette() { Clear(); }

bool CPalette::Create(u32 count) {
    // The old entries go before the count is tested, so a refused or failed call leaves the
    // palette empty instead of unchanged.
    Clear();
    if (count > kMaxEntries) {
        LogError("CPalette::Create refused %u entries", count);
        return false;
    }
    // Zero entries still get a block, so that a created palette always has entries.
    void* block = Platform::GlobalHeapAlloc(count * 3);
    if (!block) {
        LogError("CPalette::Create new failed to alloc %u bytes", count * 3);
        return false;
    }
    std::memset(block, 0, count * 3);
    entries_ = static_cast<u8*>(block);
    count_ = count;
    return true;
}

void CPalette::Clear() {
    Platform::GlobalHeapFree(entries_);
    entries_ = nullptr;
    count_ = 0;
}

bool CPalette::LoadAt(FileSystem::Handle file) {
    if (file == FileSystem::InvalidHandle()) {
        Log("Fehler: CPalette.LoadAt Could'nt load Palette.");
        return false;
    }
    Clear();
    if (!Create(kBlockEntries)) return false;
    u32 read = 0;
    FileSystem::ReadFile(file, entries_, kBlockBytes, &read);
    return true;
}

void CPalette::ToBlock(u8 (&block)[kBlockBytes]) const {
    std::memset(block, 0, kBlockBytes);
    if (entries_) std::memcpy(block, entries_, (count_ < kBlockEntries ? count_ : kBlockEntries) * 3);
}

bool CPalette::SetColor(u32 index, u8 red, u8 green, u8 blue) {
    if (index >= count_) {
        Log("CPalette::SetColor Index out of bounds (%d>%d)\n", static_cast<int>(index), static_cast<int>(count_));
        return false;
    }
    if (!entries_) {
        Log("Fehler: CPalette.SetColor Keine Palette da.");
        return false;
    }
    u8* entry = entries_ + index * 3;
    entry[0] = red;
    entry[1] = green;
    entry[2] = blue;
    return true;
}

u8 CPalette::Channel(u32 index, u32 channel, const char* missingMessage) const {
    if (!entries_) {
        Log("%s", missingMessage);
        return 0;
    }
    // Pixel values and colour keys come here unchecked: an index past the end reads black.
    if (index >= count_) return 0;
    return entries_[index * 3 + channel];
}

u8 CPalette::GetRed(u32 index) const { return Channel(index, 0, "Fehler: CPalette.GetRed Keine Palette da."); }
u8 CPalette::GetGreen(u32 index) const { return Channel(index, 1, "Fehler: CPalette.GetGreen Keine Palette da."); }
u8 CPalette::GetBlue(u32 index) const { return Channel(index, 2, "Fehler: CPalette.GetBlue Keine Palette da."); }

u32 CPalette::GetRgb(u32 index) const {
    if (!entries_ || index >= count_) return 0;
    const u8* entry = entries_ + index * 3;
    return (u32(entry[0]) << 16) | (u32(entry[1]) << 8) | entry[2];
}

// Searches twice: first for an exact match, then for the smallest sum of channel differences times
// three. The strict comparison keeps the lowest index among equals.
u32 CPalette::FindColour(u32 colour) const {
    if (!entries_) return 0;
    const int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    for (u32 i = 0; i < count_; ++i) {
        const u8* entry = entries_ + i * 3;
        if (entry[0] == r && entry[1] == g && entry[2] == b) return i;
    }
    // The starting bound is 3 * 315, so an entry whose channel differences add up to 315 or more
    // is not taken. White looked up in an all-black palette differs by 765 and gives index 0.
    int bestDistance = 945;
    u32 best = 0;
    for (u32 i = 0; i < count_; ++i) {
        const u8* entry = entries_ + i * 3;
        int distance = 3 * std::abs(entry[0] - r) + 3 * std::abs(entry[1] - g) + 3 * std::abs(entry[2] - b);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return best;
}

// With percent 150, 0x80402010 becomes 0x80603018; a channel of 200 would reach 300 and is capped.
u32 ScaleColour(u32 colour, u32 percent) {
    u32 result = colour & 0xFF000000;
    for (int shift = 0; shift <= 16; shift += 8) {
        u32 channel = ((colour >> shift) & 0xFF) * percent / 100;
        result |= (channel > 255 ? 255 : channel) << shift;
    }
    return result;
}

// Multiplying before dividing keeps the precision: 31 becomes 255 and 16 becomes 131. Bit 15 is
// ignored.
u32 Rgb555ToRgb(u16 pixel) {
    u32 r = (pixel >> 10) & 0x1F, g = (pixel >> 5) & 0x1F, b = pixel & 0x1F;
    return ((r * 255 / 31) << 16) | ((g * 255 / 31) << 8) | (b * 255 / 31);
}

u32 Rgb565ToRgb(u16 pixel) {
    u32 r = (pixel >> 11) & 0x1F, g = (pixel >> 5) & 0x3F, b = pixel & 0x1F;
    return ((r * 255 / 31) << 16) | ((g * 255 / 63) << 8) | (b * 255 / 31);
}

// Alpha is the weight of a, and the top byte is mixed like the colour bytes. A byte of 255 over 0
// at alpha 64 gives 64.
u32 LerpColour(u32 a, u32 b, u32 alpha) {
    if (a == b || alpha == 0) return b;
    if (alpha == 255) return a;
    u32 result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        u32 mixed = (((a >> shift) & 0xFF) * alpha + ((b >> shift) & 0xFF) * (255 - alpha)) / 255;
        result |= (mixed & 0xFF) << shift;
    }
    return result;
}
