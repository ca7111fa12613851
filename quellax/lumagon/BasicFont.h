#pragma once
// The renderer's bitmap fonts: letters as rectangles of textures, from a font file packed
// into 256 x 256 pages, from a grid image of 16 x 16 character cells, or (on Windows) from
// the system's default GUI font. Text is drawn through the owner renderer's operations
// alone, so that the font works on any renderer.
#include "quellax/core/IFont.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Types.h"
#include <map>
#include <string>

class CImageData;
class IEnvironment;

struct FontLetter {
    ITexture* texture = nullptr; // in the renderer's texture list
    s32 width = 0, height = 0;
    // The letter's top-left pixel in the texture.
    s32 texelX = 0, texelY = 0;
    f32 u0 = 0.0f, u1 = 0.0f, v0 = 0.0f, v1 = 0.0f;
    s32 reserved = 0;
    // Blank columns left of the glyph in its grid cell; 0 for letters from a font file.
    s32 xOffset = 0;
};

class VBasicFont : public IFont {
public:
    static const int kLetterSpacing = 2;

    enum LoadFlag : u32 {
        kPreferA1R5G5B5 = 0x02,
        kPreferA8R8G8B8 = 0x04,
        kGridFont = 0x10,  // stored by LoadFontSquare, so that Reload knows the source
        kSixteenRows = 0x20, // codes 0 to 255; else 8 rows of codes 32 to 159
    };

    // environment is where the image loader is found; null for the default font.
    VBasicFont(IRenderer* owner, IEnvironment* environment);
    VBasicFont(const VBasicFont&) = delete;
    VBasicFont& operator=(const VBasicFont&) = delete;
    // Deletes the letters; the textures stay in the renderer's list.
    ~VBasicFont() override;

    int GetTextWidth(const std::string& text) override;
    // An empty text is measured as "ÄÖÜßyg".
    int GetTextHeight(const std::string& text) override;
    int GetLetterSpacing() override { return kLetterSpacing; }

    // Loads the letters again from the font's source (after a device reset), destroying
    // the textures the old letters used first. A font without a source keeps its letters.
    virtual bool Reload();
    virtual void ClearLetters();
    // From a font file; the second argument is not used. Letters of an earlier load that
    // the file does not replace stay.
    virtual bool Load(const char* file, u32 ignored, u32 colourKey);
    // From a grid image of 16 x 16 cells.
    virtual bool LoadFontSquare(const char* file, u32 loadFlags, u32 colourKey);
    // The letters of the grid image's cells, in texture.
    virtual void BuildLetters(u32 flags, ITexture* texture, const CImageData* image);
    virtual void Unused() {}
    // Answers the advance, width x scaleX; 0 for a character without a letter.
    virtual f32 DrawLetterScaled(f32 x, f32 y, char character, f32 scaleX, f32 scaleY, u32 colour1, u32 colour2,
                                 u32 colour3, u32 colour4, f32 z);
    // Answers the letter's width; 0 for a character without a letter.
    virtual int DrawLetter(int x, int y, char character, u32 colour, f32 z);
    // Answers the text's length.
    virtual int DrawTextScaled(int x, int y, const std::string& text, f32 scaleX, f32 scaleY, u32 colour1,
                               u32 colour2, u32 colour3, u32 colour4, f32 z);
    virtual void DrawText(int x, int y, const std::string& text, u32 colour, f32 z);
    virtual void DrawText3D(const CVector3* position, const std::string& text, const f32 scale[2], u32 colour);

    // The letter a byte of text looks up: its value read as a signed 8-bit number.
    const FontLetter* FindLetter(char character) const;
    const std::map<s32, FontLetter*>& Letters() const { return letters_; }
    const std::string& FileName() const { return fileName_; }
    u32 LoadFlags() const { return loadFlags_; }
    u32 ColourKey() const { return colourKey_; }
    s32 CellWidth() const { return cellWidth_; }
    s32 CellHeight() const { return cellHeight_; }

protected:
    // Stores letter under code, deleting one that was there.
    void StoreLetter(s32 code, FontLetter* letter);
    // Removes the letters and destroys the distinct textures they used.
    void DestroyLetterTextures();
    // Reloads the empty font once; false (logged) when it stays empty.
    bool EnsureLetters();

    IRenderer* owner_;
    std::map<s32, FontLetter*> letters_;
    std::string fileName_;
    s32 cellWidth_ = 0, cellHeight_ = 0;
    u32 loadFlags_ = 0;
    u32 colourKey_ = 0;
    IEnvironment* environment_;
};
