/*
 * Reads and writes a font file: a version byte, a pixel format byte and a letter count, then
 * blocks that start with their type. Read passes each letter to ReadLetter, which checks its size
 * against the limit and the bytes left before allocating, then stores the image in letters_, which
 * owns it. A damaged file leaves no letters behind, because the failure paths empty the map. Write
 * checks its letters, builds the same layout in memory and sends it in one call.
 */
#include "FontFile.h"
#include "quellax/core/Log.h"
#include "quellax/core/Stream.h"
#include "quellax/graphics/ImageData.h"

namespace {

const u8 kVersion = 3;

enum BlockType : u32 {
    kBlockEnd = 0,
    kBlockLetters = 1,
};

// Formats whose rows have a defined size, so that a letter's bytes can be counted.
bool IsLetterFormat(u32 format) {
    return format != PF_P2 && CImageData::BitsOfFormat(format) != 0;
}

} // namespace

void CFontFile::Clear() {
    for (auto& letter : letters_) delete letter.second;
    letters_.clear();
}

CFontFile::Result CFontFile::Fail(const char* name, const char* what) {
    LogError("VBasicFont::Load - %s: %s", name ? name : "", what);
    Clear();
    return kDamaged;
}

CFontFile::Result CFontFile::Read(CStream& stream, const char* name) {
    Clear();
    const u8 version = stream.ReadU8();
    // Answered without a log entry, unlike damage found further on.
    if (stream.IsError() || version != kVersion) return kNotAFontFile;
    format_ = stream.ReadU8();
    const u32 count = stream.ReadU32();
    if (stream.IsError()) return Fail(name, "file ends in its header");
    if (!IsLetterFormat(format_)) return Fail(name, "unknown pixel format");

    // Every block consumes at least its type, so the walk ends with the bytes.
    while (stream.Remaining() > 0) {
        const u32 type = stream.ReadU32();
        if (stream.IsError()) return Fail(name, "file ends inside a block type");
        // An end block stops the walk and later bytes stay unread; a file that simply ends after a
        // block is accepted too.
        if (type == kBlockEnd) break;
        if (type != kBlockLetters) continue;
        // A count larger than the file can hold ends at the first short read.
        for (u32 i = 0; i < count; ++i) {
            if (!ReadLetter(stream, name)) return kDamaged;
        }
    }
    return kRead;
}

bool CFontFile::ReadLetter(CStream& stream, const char* name) {
    const u32 code = stream.ReadU32();
    const u32 width = stream.ReadU32();
    const u32 height = stream.ReadU32();
    if (stream.IsError()) {
        Fail(name, "file ends inside a letter");
        return false;
    }
    if (width > kMaxLetterSide || height > kMaxLetterSide) {
        Log("VBasicFont::Load - Letter too big!");
        Clear();
        return false;
    }
    const u32 rowBytes = CImageData::RowBytesOf(format_, static_cast<s32>(width));
    const u64 bytes = static_cast<u64>(rowBytes) * height;
    // Before anything is allocated: the pixels must all be there.
    if (!stream.CanDeliver(bytes, "VBasicFont::Load")) {
        Fail(name, "file ends inside a letter's pixels");
        return false;
    }

    // The image belongs to this method until letters_ takes it, so a failure before that has to
    // delete it.
    CImageData* image = new CImageData;
    if (bytes == 0) {
        // A letter without pixels still has its size (and so its advance).
        image->AttachData(static_cast<s32>(width), static_cast<s32>(height), 0, format_, nullptr);
    } else if (!image->CreateData(static_cast<s32>(width), static_cast<s32>(height), format_) ||
               stream.ReadBytes(image->GetData(), static_cast<u32>(bytes)) != bytes) {
        delete image;
        Fail(name, "letter pixels could not be read");
        return false;
    }

    // Codes are kept signed: 0xFFFFFFE4 is stored under -28, the value of the signed byte 0xE4.
    const s32 key = static_cast<s32>(code);
    auto found = letters_.find(key);
    // A repeated code replaces the earlier letter, whose image is deleted here because the map was
    // its owner.
    if (found != letters_.end()) {
        delete found->second;
        found->second = image;
    } else {
        letters_.emplace(key, image);
    }
    return true;
}

// The checks come before any output, so a refused letter leaves the stream untouched. An empty
// list is valid and gives 14 bytes: 1 + 1 + 4 for the header and 4 for each of the two block
// types.
bool CFontFile::Write(CStream& stream, u32 format, const std::vector<LetterToWrite>& letters) {
    if (!IsLetterFormat(format)) return false;
    for (const LetterToWrite& letter : letters) {
        const CImageData* image = letter.image;
        if (!image || image->GetFormat() != format || image->GetWidth() < 0 || image->GetHeight() < 0 ||
            static_cast<u32>(image->GetWidth()) > kMaxLetterSide ||
            static_cast<u32>(image->GetHeight()) > kMaxLetterSide)
            return false;
        if (image->GetWidth() > 0 && image->GetHeight() > 0 && !image->GetData()) return false;
    }
    std::vector<u8> bytes;
    auto u32Out = [&bytes](u32 value) {
        // Lowest byte first, whatever the machine's own order: 258 becomes 2, 1, 0, 0.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<u8>(value >> (8 * i)));
    };
    bytes.push_back(kVersion);
    bytes.push_back(static_cast<u8>(format));
    u32Out(static_cast<u32>(letters.size()));
    u32Out(kBlockLetters);
    for (const LetterToWrite& letter : letters) {
        const CImageData& image = *letter.image;
        u32Out(static_cast<u32>(letter.code));
        u32Out(static_cast<u32>(image.GetWidth()));
        u32Out(static_cast<u32>(image.GetHeight()));
        // Rows without padding, whatever the image's pitch.
        const u32 rowBytes = CImageData::RowBytesOf(format, image.GetWidth());
        // With a rowBytes of 0 the loop ends at once, so no row is asked of an image without
        // pixels.
        for (s32 y = 0; y < image.GetHeight() && rowBytes; ++y) {
            const u8* row = image.RowPointer(y);
            bytes.insert(bytes.end(), row, row + rowBytes);
        }
    }
    u32Out(kBlockEnd);
    return stream.WriteBytes(bytes.data(), static_cast<u32>(bytes.size())) == bytes.size();
}
