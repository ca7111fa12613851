#include "FormatPNG.h"
#include "ImageFileIO.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <png.h>

#if !defined(PNG_HANDLE_AS_UNKNOWN_SUPPORTED) || !defined(PNG_IO_STATE_SUPPORTED)
#error "the PNG reader skips chunks and checks their headers with libpng's unknown-chunk and I/O-state support"
#endif

namespace {

const char kReader[] = "CFormatPNG::Load";

// What the library decoded, as plain data: nothing in it needs a destructor, so it may
// live across the library's error jump.
struct DecodedPng {
    u8* pixels;
    u32 width;
    u32 height;
    u32 rowBytes;
    int colourType;
    int depth;
    u8 palette[256 * 3];
    u32 paletteEntries;
};

struct ReadContext {
    CStream* stream;
    const char* name;
};

void OnError(png_structp png, png_const_charp message) {
    const ReadContext* context = static_cast<const ReadContext*>(png_get_error_ptr(png));
    LogError("%s %s: %s\n", kReader, context->name, message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message) {
    const ReadContext* context = static_cast<const ReadContext*>(png_get_error_ptr(png));
    Log("%s %s: %s\n", kReader, context->name, message);
}

// The longest chunk read besides the image data, which is inflated as it comes.
const png_uint_32 kMaxChunkBytes = 8000000;

void OnRead(png_structp png, png_bytep data, png_size_t length) {
    const ReadContext* context = static_cast<const ReadContext*>(png_get_io_ptr(png));
    if (length > 0xFFFFFFFFu || context->stream->ReadBytes(data, static_cast<u32>(length)) != length)
        png_error(png, "the file is cut short");
    // libpng meets a chunk longer than its limit with a mere warning and reads on: such a
    // chunk's header ends the read here, before libpng acts on its length.
    if ((png_get_io_state(png) & PNG_IO_CHUNK_HDR) && length == 8 && png_get_uint_32(data) > kMaxChunkBytes &&
        std::memcmp(data + 4, "IDAT", 4) != 0)
        png_error(png, "a chunk is longer than any picture needs");
}

// All the work with the library. Its errors jump back to the setjmp below; only the
// volatile block pointers change after it, and they are freed on that path.
bool Decode(ReadContext* context, u64 fileSize, DecodedPng* out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, context, OnError, OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    u8* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        std::free(rows);
        std::free(pixels);
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, context, OnRead);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, ImageFile::kMaxSide, ImageFile::kMaxSide);
    png_set_chunk_malloc_max(png, kMaxChunkBytes);
    // Only the header, palette, transparency and image data make the picture. libpng would
    // read every other chunk it knows into a block as long as the chunk claims: skipped
    // unread, as unknown chunks already are, they cost nothing.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    // Inflating makes at most 1032 bytes of one: rows the file's data cannot hold are
    // refused before anything is allocated for them.
    const u64 storedBytes = (u64(png_get_rowbytes(png, info)) + 1) * height;
    if (storedBytes > fileSize * 1032 + 65536) png_error(png, "the picture is larger than its data can hold");

    if (depth == 16) png_set_strip_16(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_expand(png);
    if (interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, nullptr, nullptr, nullptr);

    const u32 rowBytes = static_cast<u32>(png_get_rowbytes(png, info));
    const u64 size = u64(rowBytes) * height;
    if (size > CImageData::kMaxDataSize) png_error(png, "the picture is too large");
    // Zeroed: the library keeps the destination's bits past the last pixel of a row.
    pixels = static_cast<u8*>(std::calloc(size ? static_cast<std::size_t>(size) : 1, 1));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!pixels || !rows) png_error(png, "Visual PNG: out of memory");
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = pixels + std::size_t(rowBytes) * y;
    png_read_image(png, rows);
    png_read_end(png, nullptr);

    out->paletteEntries = 0;
    png_colorp entries = nullptr;
    int count = 0;
    if (colourType == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &entries, &count) && entries) {
        out->paletteEntries = count < 256 ? static_cast<u32>(count) : 256;
        for (u32 i = 0; i < out->paletteEntries; ++i) {
            out->palette[3 * i] = entries[i].red;
            out->palette[3 * i + 1] = entries[i].green;
            out->palette[3 * i + 2] = entries[i].blue;
        }
    }
    std::free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    out->pixels = pixels;
    out->width = width;
    out->height = height;
    out->rowBytes = rowBytes;
    out->colourType = colourType;
    out->depth = depth;
    return true;
}

u32 PackedFormat(int depth) {
    switch (depth) {
    case 1: return PF_P1;
    case 2: return PF_P2;
    case 4: return PF_P4;
    case 8: return PF_P8;
    default: return PF_Unknown;
    }
}

void SetGreyRamp(CPalette& palette, u32 entries) {
    for (u32 i = 0; i < entries && i < palette.GetCount(); ++i) {
        const u8 v = static_cast<u8>(i * 255 / (entries - 1));
        palette.SetColor(i, v, v, v);
    }
}

// The image (and alpha image) of a decoded picture, or false.
bool BuildImages(const DecodedPng& png, CImageData& image, std::unique_ptr<CImageData>& alpha) {
    const s32 width = static_cast<s32>(png.width), height = static_cast<s32>(png.height);
    const int type = png.colourType;
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_PALETTE) {
        const u32 format = PackedFormat(png.depth);
        if (format == PF_Unknown || !image.CreateData(width, height, format)) return false;
        const u32 rowBytes = image.GetRowBytes() < png.rowBytes ? image.GetRowBytes() : png.rowBytes;
        if (image.GetData())
            for (s32 y = 0; y < height; ++y) std::memcpy(image.RowPointer(y), png.pixels + png.rowBytes * y, rowBytes);
        CPalette* palette = image.GetPalette();
        if (palette && type == PNG_COLOR_TYPE_GRAY) SetGreyRamp(*palette, 1u << png.depth);
        if (palette && type == PNG_COLOR_TYPE_PALETTE)
            for (u32 i = 0; i < png.paletteEntries && i < palette->GetCount(); ++i)
                palette->SetColor(i, png.palette[3 * i], png.palette[3 * i + 1], png.palette[3 * i + 2]);
        return true;
    }
    if (png.depth != 8) return false;
    const bool withAlpha = type == PNG_COLOR_TYPE_GRAY_ALPHA || type == PNG_COLOR_TYPE_RGB_ALPHA;
    const bool grey = type == PNG_COLOR_TYPE_GRAY_ALPHA;
    if (!grey && type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA) return false;
    if (!image.CreateData(width, height, grey ? PF_P8 : PF_R8G8B8)) return false;
    if (grey && image.GetPalette()) SetGreyRamp(*image.GetPalette(), 256);
    if (withAlpha) {
        alpha.reset(new CImageData);
        if (!alpha || !alpha->CreateData(width, height, PF_P8)) return false;
    }
    const u32 sampleBytes = (grey ? 1 : 3) + (withAlpha ? 1 : 0);
    for (s32 y = 0; y < height; ++y) {
        const u8* sample = png.pixels + png.rowBytes * y;
        u8* pixel = image.RowPointer(y);
        u8* coverage = withAlpha ? alpha->RowPointer(y) : nullptr;
        for (s32 x = 0; x < width; ++x, sample += sampleBytes) {
            if (grey) {
                pixel[x] = sample[0];
            } else {
                pixel[3 * x] = sample[2];
                pixel[3 * x + 1] = sample[1];
                pixel[3 * x + 2] = sample[0];
            }
            if (coverage) coverage[x] = sample[sampleBytes - 1];
        }
    }
    return true;
}

CFormatPNG theFormat;

} // namespace

CFormatPNG::CFormatPNG() { GetImageLoader()->RegisterImageFormat(GetName(), this); }

bool CFormatPNG::CanLoad(const char* path) { return ImageFile::NameEndsWith(path, "PNG"); }

CImageList* CFormatPNG::Load(const char* path) {
    if (!ImageFile::NameEndsWith(path, "PNG")) return nullptr;
    CFileStream stream;
    if (!stream.Open(path, 1)) return nullptr;
    return Read(stream, path);
}

CImageList* CFormatPNG::Read(CStream& stream, const char* name) {
    u8 signature[8];
    if (stream.ReadBytes(signature, sizeof signature) != sizeof signature || png_sig_cmp(signature, 0, 8) != 0) {
        LogError("%s %s: not a PNG file\n", kReader, name);
        return nullptr;
    }
    ReadContext context{&stream, name};
    DecodedPng decoded;
    if (!Decode(&context, stream.GetSize(), &decoded)) return nullptr;

    std::unique_ptr<CImageData> image(new CImageData), alpha;
    const bool built = image && BuildImages(decoded, *image, alpha);
    std::free(decoded.pixels);
    if (!built) {
        LogError("%s %s: no image made of colour type %d at %d bits\n", kReader, name, decoded.colourType,
                 decoded.depth);
        return nullptr;
    }
    return MakeImageList(image.release(), alpha.release());
}
