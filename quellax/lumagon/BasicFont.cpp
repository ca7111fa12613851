/*
 * Loads bitmap fonts and draws their text as one textured quad per letter. LoadFontSquare cuts
 * letters out of a 16-column grid picture through BuildLetters, while Load packs the separate
 * letter images of a font file onto 256-pixel texture pages. Both fill letters_, which owns the
 * letter records but not the textures these point to; those are made and destroyed through the
 * renderer. The file name, flags and colour key are remembered so that Reload can repeat the load,
 * which DrawText and DrawText3D request through EnsureLetters when the map is empty.
 */
#include "BasicFont.h"
#include "FontFile.h"
#include "SectionLayout.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/ContextDescriptor.h"
#include "quellax/graphics/ImageFormat.h"
#include "quellax/graphics/Vector3.h"
#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace {

const s32 kPageSize = 256;
const s32 kGridCells = 16;
// What an empty text is measured as (Latin-1).
const char kHeightSample[] = "\xC4\xD6\xDC\xDFyg";

// Bytes from 0x80 up become negative codes, whatever the compiler's plain char is: 0xC4 is looked
// up as -60.
s32 CodeOf(char character) { return static_cast<s32>(static_cast<signed char>(character)); }

// The stored value of a pixel, as the image's format holds it (a palette index, a
// packed 16-bit word, 0x00RRGGBB for 24 bits).
u32 RawPixel(const CImageData& image, s32 x, s32 y) {
    // Below 8 bits the leftmost pixel sits in the highest bits: at 1 bit per pixel, x = 10 is bit
    // 5 of byte 1. Wider pixels are put together lowest byte first, so the bytes 00 7C give
    // 0x7C00.
    const u8* row = image.RowPointer(y);
    switch (image.BitsPerPixel()) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: break;
    }
    const u32 bytes = image.BytesPerPixel();
    const u8* p = row + static_cast<std::size_t>(x) * bytes;
    u32 value = 0;
    for (u32 i = 0; i < bytes; ++i) value |= static_cast<u32>(p[i]) << (8 * i);
    return value;
}

// Null stands for a missing environment, a missing loader service or a failed load alike. The
// caller owns the picture and deletes it.
CImageData* LoadPicture(IEnvironment* environment, const char* file) {
    if (!environment) return nullptr;
    CImageLoader* loader = static_cast<CImageLoader*>(environment->GetService("ImageLoader"));
    return loader ? loader->LoadImage(file) : nullptr;
}

} // namespace

VBasicFont::VBasicFont(IRenderer* owner, IEnvironment* environment) : owner_(owner), environment_(environment) {}

// Deletes the letter records only; their textures stay with the renderer.
VBasicFont::~VBasicFont() { ClearLetters(); }

const FontLetter* VBasicFont::FindLetter(char character) const {
    auto found = letters_.find(CodeOf(character));
    return found != letters_.end() ? found->second : nullptr;
}

// Spacing counts between letters, not after the last: widths 5 and 7 measure 12 plus one spacing.
// Characters without a letter add nothing. Measuring never triggers a load, so with an empty map
// every text is 0 wide.
int VBasicFont::GetTextWidth(const std::string& text) {
    int width = 0;
    for (char character : text) {
        if (const FontLetter* letter = FindLetter(character)) width += letter->width + kLetterSpacing;
    }
    return width != 0 ? width - kLetterSpacing : 0;
}

int VBasicFont::GetTextHeight(const std::string& text) {
    // The conditional yields a temporary string, the sample or a copy of text, and binding it to
    // the reference keeps it alive to the end of the function.
    const std::string& measured = text.empty() ? std::string(kHeightSample) : text;
    int height = 0;
    for (char character : measured) {
        if (const FontLetter* letter = FindLetter(character)) height = std::max(height, letter->height);
    }
    return height;
}

// Takes ownership of letter. A new code starts with a null slot, for which delete does nothing; an
// existing code has its old record freed, so the last letter stored for a code wins.
void VBasicFont::StoreLetter(s32 code, FontLetter* letter) {
    FontLetter*& slot = letters_[code];
    delete slot;
    slot = letter;
}

void VBasicFont::ClearLetters() {
    for (auto& letter : letters_) delete letter.second;
    letters_.clear();
}

void VBasicFont::DestroyLetterTextures() {
    // Many letters share one texture, and the set makes sure each is destroyed once. It has to be
    // filled before ClearLetters, since the pointers live in the records.
    std::set<ITexture*> textures;
    for (const auto& letter : letters_) {
        if (letter.second->texture) textures.insert(letter.second->texture);
    }
    ClearLetters();
    for (ITexture* texture : textures) owner_->DestroyTexture(texture);
}

// If the load fails after the old letters are gone, the map stays empty and the file name is kept,
// so the next DrawText tries again.
bool VBasicFont::Reload() {
    if (!owner_) return false;
    // Without a file there is nothing to load the letters from again; they stay.
    if (fileName_.empty()) return false;
    // The new load makes new textures: the old ones would otherwise stay listed, and be
    // rebuilt at every later reset.
    DestroyLetterTextures();
    // The loaders assign their file argument to fileName_, so they get a separate copy and not a
    // pointer into the string they overwrite.
    const std::string file = fileName_;
    if (loadFlags_ & kGridFont) return LoadFontSquare(file.c_str(), loadFlags_, colourKey_);
    return Load(file.c_str(), loadFlags_, colourKey_);
}

// The picture is read twice: here as an image, whose pixels give the letter widths, and by the
// renderer as the texture to draw from.
bool VBasicFont::LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey) {
    if (!environment_ || !environment_->GetService("ImageLoader") || !owner_ || !file) return false;
    CImageData* image = LoadPicture(environment_, file);
    if (!image) {
        Log("VBasicFont::LoadFontSquare File %s not found", file);
        return false;
    }
    // These are stored before the texture is made, so a Reload can repeat the load even if that
    // step fails.
    fileName_ = file;
    colourKey_ = colourKey;
    loadFlags_ = loadFlags | kGridFont;
    cellWidth_ = image->GetWidth() / kGridCells;
    cellHeight_ = image->GetHeight() / kGridCells;

    u32 flags = loadFlags;
    // A picture in one of these alpha formats asks for a 32-bit texture. That choice is made last
    // and so overrides kPreferA1R5G5B5, with A4R4G4B4 as its fallback. The addition goes into the
    // local flags only; loadFlags_ keeps the caller's.
    if (image->GetFormat() == PF_A1R5G5B5 || image->GetFormat() == PF_A8R8G8B8) flags |= kPreferA8R8G8B8;
    PixelFormat format = PF_A8R8G8B8;
    if ((flags & kPreferA1R5G5B5) && owner_->IsTextureFormatSupported(PF_A1R5G5B5)) format = PF_A1R5G5B5;
    if (flags & kPreferA8R8G8B8) {
        if (owner_->IsTextureFormatSupported(PF_A8R8G8B8))
            format = PF_A8R8G8B8;
        else if (owner_->IsTextureFormatSupported(PF_A4R4G4B4))
            format = PF_A4R4G4B4;
    }
    ITexture* texture = owner_->LoadTexture(file, format, colourKey, 0);
    if (!texture) {
        delete image;
        return false;
    }
    BuildLetters(flags, texture, image);
    delete image;
    return true;
}

// Makes one letter per grid cell, narrowed to the columns that hold ink. The cell height is a
// sixteenth of the picture even with eight rows, so in that case only the upper half is read.
void VBasicFont::BuildLetters(u32 flags, ITexture* texture, const CImageData* image) {
    if (!image) return;
    const int rows = (flags & kSixteenRows) ? 16 : 8;
    cellWidth_ = image->GetWidth() / kGridCells;
    cellHeight_ = image->GetHeight() / kGridCells;
    const f32 textureWidth = texture ? static_cast<f32>(texture->width) : 0.0f;
    const f32 textureHeight = texture ? static_cast<f32>(texture->height) : 0.0f;

    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kGridCells; ++c) {
            const s32 cellX = c * cellWidth_, cellY = r * cellHeight_;
            auto hasInk = [&](s32 column) {
                for (s32 y = 0; y < cellHeight_; ++y) {
                    // Ink is any pixel whose stored value differs from the colour key, so the key
                    // must be in the picture's own format; for a palette picture the indices are
                    // compared.
                    if (RawPixel(*image, cellX + column, cellY + y) != colourKey_) return true;
                }
                return false;
            };
            // Ink in columns 3 to 9 of a 16-pixel cell gives left 3, right 9 and width 7. In an
            // empty cell left runs to 16 while right stays at 15, which the test below recognises.
            s32 left = 0;
            while (left < cellWidth_ && !hasInk(left)) ++left;
            s32 right = cellWidth_ - 1;
            while (right >= left && !hasInk(right)) --right;
            if (right < left) {
                // An empty cell.
                left = 0;
                // Half a cell stands in for the width: a 16-pixel cell gives right = 7 and so 8
                // pixels.
                right = (cellWidth_ - 1) / 2;
            }
            FontLetter* letter = new (std::nothrow) FontLetter;
            if (!letter) return;
            letter->texture = texture;
            letter->width = right - left + 1;
            letter->height = cellHeight_;
            letter->texelX = cellX + left;
            letter->texelY = cellY;
            // Picture pixels are divided by the texture's real size, so a texture padded beyond
            // the picture still maps correctly: texel 48 of 256 is 0.1875. Without a usable size
            // the coordinates keep their initial values.
            if (texture && textureWidth > 0.0f && textureHeight > 0.0f) {
                letter->u0 = static_cast<f32>(letter->texelX) / textureWidth;
                letter->u1 = static_cast<f32>(letter->texelX + letter->width) / textureWidth;
                letter->v0 = static_cast<f32>(letter->texelY) / textureHeight;
                letter->v1 = static_cast<f32>(letter->texelY + letter->height) / textureHeight;
            }
            letter->xOffset = left;
            // An eight-row grid starts at the space, code 32: row 2, column 1 is 16 * 4 + 1 = 65,
            // the letter A.
            StoreLetter(rows == 16 ? 16 * r + c : 16 * (r + 2) + c, letter);
        }
    }
    // A blank space cell has only the half-cell width, so the space takes the width of the capital
    // I. This waits until the loop has stored both letters.
    auto letterI = letters_.find('I');
    auto space = letters_.find(' ');
    if (letterI != letters_.end() && space != letters_.end()) space->second->width = letterI->second->width;
}

// Works in three stages: read the file, lay all letters out on pages, then make a texture for each
// page. A file that cannot be read or laid out returns before any letter or texture is touched.
bool VBasicFont::Load(const char* file, u32 ignored, u32 colourKey) {
    if (!owner_ || !file) return false;
    CFileStream stream(file, 1);
    if (!stream.IsOpen()) return false;
    CFontFile fontFile;
    if (fontFile.Read(stream, file) != CFontFile::kRead) return false;
    fileName_ = file;
    const u32 fileFormat = fontFile.Format();

    // Pack in ascending code order; a letter takes its size plus a one-pixel border.
    typedef std::pair<const s32, CImageData*> Entry;
    std::vector<std::unique_ptr<SectionLayoutNode>> pages;
    // Insert keeps the address of the entry until the pages are drawn, so fontFile must outlive
    // them. Entry has to be the map's exact element type, const key included: otherwise the
    // reference would bind to a temporary and the address would dangle.
    for (const Entry& entry : fontFile.Letters()) {
        const s32 w = entry.second->GetWidth() + 2, h = entry.second->GetHeight() + 2;
        bool placed = false;
        // First fit: earlier pages are tried again for every letter, so small letters can fill
        // gaps left on them.
        for (const auto& page : pages) {
            if (page->Insert(&entry, w, h)) {
                placed = true;
                break;
            }
        }
        if (placed) continue;
        // The reader refuses letters above 254 pixels, so a fresh page always takes one.
        pages.emplace_back(new SectionLayoutNode(0, 0, kPageSize, kPageSize));
        if (!pages.back()->Insert(&entry, w, h)) {
            Log("VBasicFont::Load - Letter too big!");
            return false;
        }
    }

    // The file's own format is used only if the renderer supports neither of the two alpha
    // formats.
    PixelFormat pageFormat = static_cast<PixelFormat>(fileFormat);
    if (owner_->IsTextureFormatSupported(PF_A8R8G8B8))
        pageFormat = PF_A8R8G8B8;
    else if (owner_->IsTextureFormatSupported(PF_A4R4G4B4))
        pageFormat = PF_A4R4G4B4;

    std::vector<ITexture*> made;
    for (const auto& page : pages) {
        ITexture* texture = owner_->CreateTexture(kPageSize, kPageSize, pageFormat, 0);
        CContextDescriptor pageImage;
        if (!texture || !pageImage.CreateData(kPageSize, kPageSize, fileFormat)) {
            if (texture) owner_->DestroyTexture(texture);
            for (ITexture* earlier : made) owner_->DestroyTexture(earlier);
            // The letters of the pages already made point at the textures just destroyed.
            ClearLetters();
            return false;
        }
        made.push_back(texture);
        // Filling with the colour key first gives the borders and unused areas the same key value
        // as the letters' background when the page is converted.
        pageImage.FillRect(0, 0, kPageSize, kPageSize, colourKey);
        // The coordinates use the size the texture really has, which may differ from the one
        // requested; a reported 0 falls back to the page size.
        const f32 pageWidth = static_cast<f32>(texture->width ? texture->width : kPageSize);
        const f32 pageHeight = static_cast<f32>(texture->height ? texture->height : kPageSize);
        page->ForEachOccupied([&](const SectionLayoutNode& node) {
            const Entry& entry = *static_cast<const Entry*>(node.occupant);
            CImageData* source = entry.second;
            // Steps over the border, which keeps filtered sampling from picking up a neighbour: a
            // 10 x 14 letter has a 12 x 16 node, and at node (0, 0) its pixels start at (1, 1).
            const s32 x = node.left + 1, y = node.top + 1;
            // A letter without pixels still gets its record, so it keeps its width in the text and
            // shows only the key colour.
            if (source->GetData()) {
                CContextDescriptor letterImage;
                letterImage.AttachData(source->GetWidth(), source->GetHeight(), source->GetPitch(), fileFormat,
                                       source->GetData());
                letterImage.CopyArea(0, 0, source->GetWidth(), source->GetHeight(), x, y, &pageImage);
            }
            FontLetter* letter = new (std::nothrow) FontLetter;
            if (!letter) return;
            letter->texture = texture;
            letter->width = source->GetWidth();
            letter->height = source->GetHeight();
            letter->texelX = x;
            letter->texelY = y;
            letter->u0 = static_cast<f32>(x) / pageWidth;
            letter->u1 = static_cast<f32>(x + letter->width) / pageWidth;
            letter->v0 = static_cast<f32>(y) / pageHeight;
            letter->v1 = static_cast<f32>(y + letter->height) / pageHeight;
            StoreLetter(entry.first, letter);
        });
        // Conversion waits until every letter is on the page, because they are copied in the
        // file's format.
        pageImage.ConvertSelfTo(pageFormat, 0, true, colourKey);
        owner_->CopyDataToTexture(texture, &pageImage, 0, 0);
    }
    colourKey_ = colourKey;
    return true;
}

// Returns the scaled width without the spacing, which the caller adds; a character without a
// letter gives 0.
f32 VBasicFont::DrawLetterScaled(f32 x, f32 y, char character, f32 scaleX, f32 scaleY, u32 colour1, u32 colour2,
                                 u32 colour3, u32 colour4, f32 z) {
    const FontLetter* letter = FindLetter(character);
    if (!letter || !owner_) return 0.0f;
    owner_->SetTexture(0, letter->texture);
    const f32 width = static_cast<f32>(letter->width) * scaleX;
    owner_->DrawQuad2DFloat(x - static_cast<f32>(letter->xOffset), y, width, static_cast<f32>(letter->height) * scaleY,
                            letter->u0, letter->v0, letter->u1, letter->v0, letter->u0, letter->v1, letter->u1,
                            letter->v1, colour1, colour2, colour3, colour4, z);
    return width;
}

int VBasicFont::DrawLetter(int x, int y, char character, u32 colour, f32 z) {
    const FontLetter* letter = FindLetter(character);
    if (!letter || !owner_) return 0;
    owner_->SetTexture(0, letter->texture);
    owner_->DrawQuad2D(x, y, letter->width, letter->height, letter->u0, letter->v0, letter->u1, letter->v0,
                       letter->u0, letter->v1, letter->u1, letter->v1, colour, colour, colour, colour, z);
    return letter->width;
}

// Returns the number of characters, not a width in pixels. The pen stays in floating point, so
// fractions add up without rounding: a width of 5 at scale 1.5 advances 7.5 before the spacing.
int VBasicFont::DrawTextScaled(int x, int y, const std::string& text, f32 scaleX, f32 scaleY, u32 colour1,
                               u32 colour2, u32 colour3, u32 colour4, f32 z) {
    if (text.empty()) return 0;
    f32 penX = static_cast<f32>(x);
    const f32 penY = static_cast<f32>(y);
    for (char character : text) {
        penX += DrawLetterScaled(penX, penY, character, scaleX, scaleY, colour1, colour2, colour3, colour4, z);
        penX += static_cast<f32>(kLetterSpacing) * scaleX;
    }
    return static_cast<int>(text.size());
}

bool VBasicFont::EnsureLetters() {
    if (!letters_.empty()) return true;
    // The result is ignored because the map itself is tested next: a load can succeed and still
    // bring no letters.
    Reload();
    if (!letters_.empty()) return true;
    Log("CBasicFont::DrawText no letters");
    return false;
}

void VBasicFont::DrawText(int x, int y, const std::string& text, u32 colour, f32 z) {
    if (!EnsureLetters()) return;
    for (char character : text) x += DrawLetter(x, y, character, colour, z) + kLetterSpacing;
}

// The position is the corner that shows the letter's top row; the bottom row lies at y + h.
// Characters without a letter take no room here. scale holds the horizontal and vertical factors
// and is really a pointer, hence the null test.
void VBasicFont::DrawText3D(const CVector3* position, const std::string& text, const f32 scale[2], u32 colour) {
    if (!position || !scale || !owner_ || !EnsureLetters()) return;
    f32 x = position->x;
    const f32 y = position->y, z = position->z;
    for (char character : text) {
        const FontLetter* letter = FindLetter(character);
        if (!letter) continue;
        owner_->SetTexture(0, letter->texture);
        const f32 w = static_cast<f32>(letter->width) * scale[0];
        const f32 h = static_cast<f32>(letter->height) * scale[1];
        const CVector3 p1(x, y, z), p2(x + w, y, z), p3(x, y + h, z), p4(x + w, y + h, z);
        owner_->DrawQuad3DNormalized(&p1, &p2, &p3, &p4, letter->u0, letter->v0, letter->u1, letter->v1, colour, 0, 0,
                                     0);
        x += static_cast<f32>(kLetterSpacing + letter->width) * scale[0];
    }
}
