#pragma once
// Building image files byte by byte for the reader tests, and reading them back.
#include "quellax/core/MemoryStream.h"
#include "quellax/core/Stream.h"
#include "quellax/graphics/ImageFormat.h"
#include <initializer_list>
#include <memory>
#include <string>

// Little-endian fields appended one by one.
struct FileBytes {
    std::string bytes;

    FileBytes& U8(unsigned value) {
        bytes.push_back(static_cast<char>(value & 0xFF));
        return *this;
    }
    FileBytes& U16(unsigned value) { return U8(value).U8(value >> 8); }
    FileBytes& U32(unsigned value) { return U16(value & 0xFFFF).U16(value >> 16); }
    FileBytes& Text(const std::string& text) {
        bytes += text;
        return *this;
    }
    FileBytes& List(std::initializer_list<unsigned> values) {
        for (unsigned value : values) U8(value);
        return *this;
    }
    FileBytes& Fill(unsigned value, std::size_t count) {
        bytes.append(count, static_cast<char>(value));
        return *this;
    }
    std::size_t Size() const { return bytes.size(); }
};

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

typedef std::unique_ptr<CImageList> ListPtr;
typedef std::unique_ptr<CImageData> ImagePtr;

// Runs a format's stream reader over bytes in memory.
template <typename Reader>
ListPtr ReadBytes(Reader read, const std::string& bytes) {
    CMemoryStream stream(bytes.data(), static_cast<u32>(bytes.size()), 1);
    return ListPtr(read(stream, "test"));
}

// A stream that accepts writeLimit bytes and then writes nothing more.
class ShortStream : public CStream {
public:
    explicit ShortStream(u32 writeLimit) : left_(writeLimit) { open_ = true; }
    u32 ReadBytes(void*, u32) override { return 0; }
    u32 WriteBytes(const void*, u32 count) override {
        const u32 written = count < left_ ? count : left_;
        left_ -= written;
        return written;
    }

private:
    u32 left_;
};

// An image of the format whose pixel bytes count up from first.
inline ImagePtr CountingImage(s32 width, s32 height, u32 format, u8 first = 1) {
    ImagePtr image(new CImageData);
    image->CreateData(width, height, format);
    for (u32 i = 0; i < image->DataSize(); ++i) image->GetData()[i] = static_cast<u8>(first + i);
    return image;
}

// The rows of an image, packed, top row first.
inline std::string PackedRows(const CImageData& image) {
    std::string rows;
    for (s32 y = 0; y < image.GetHeight(); ++y)
        rows.append(reinterpret_cast<const char*>(image.RowPointer(y)), image.GetRowBytes());
    return rows;
}
