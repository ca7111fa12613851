#pragma once
// The font file: the letter images of a bitmap font, all in one pixel format.
//
//   u8 version (3), u8 PixelFormat of every letter, u32 letter count n,
//   then blocks, each a u32 type, until a block of type 0 or the end of the file:
//   type 1 holds n letters (u32 code, u32 width, u32 height, then height unpadded rows),
//   any other type holds nothing.
//
// The reader is free of any device: it only turns bytes into images, so that it can be
// run on any input on its own. The writer beside it (for the content tool) writes one
// letter block and the end block.
#include "quellax/core/Types.h"
#include <map>
#include <vector>

class CImageData;
class CStream;

class CFontFile {
public:
    // Letters wider or taller than this can never be packed into a 256 x 256 page with
    // their one-pixel border; such a file is refused before its letter is allocated.
    static const u32 kMaxLetterSide = 254;

    enum Result {
        kRead,
        kNotAFontFile, // another version byte, or no byte at all
        kDamaged,      // a short read, an unknown pixel format, a letter too large
    };

    CFontFile() = default;
    CFontFile(const CFontFile&) = delete;
    CFontFile& operator=(const CFontFile&) = delete;
    ~CFontFile() { Clear(); }

    // Reads the letters from the stream's position. Anything but kRead leaves no letters;
    // kDamaged logs what was wrong, naming the file.
    Result Read(CStream& stream, const char* name);
    void Clear();

    // One letter to write: its code as text looks it up (a Latin-1 byte as a signed char)
    // and its image, in the file's format.
    struct LetterToWrite {
        s32 code;
        const CImageData* image;
    };
    // Writes a file the reader reads back to these letters. False, writing nothing, when
    // the format has no defined row size, a letter is of another format, has no pixels
    // while it has a size, or is larger than kMaxLetterSide.
    static bool Write(CStream& stream, u32 format, const std::vector<LetterToWrite>& letters);

    u32 Format() const { return format_; }
    // Letter images by character code (the code read as a signed number, as text looks
    // letters up), ascending; a repeated code keeps the last image. The file owns them.
    const std::map<s32, CImageData*>& Letters() const { return letters_; }

private:
    Result Fail(const char* name, const char* what);
    bool ReadLetter(CStream& stream, const char* name);

    u32 format_ = 0;
    std::map<s32, CImageData*> letters_;
};
