// The font file: read on its own, then loaded as a font into pages of a renderer without
// a device, and the letters measured and drawn.
#include "FuzzSupport.h"
#include "quellax/core/MemoryStream.h"
#include "quellax/lumagon/BasicFont.h"
#include "quellax/lumagon/FontFile.h"
#include "tests/support/TextureFakeRenderer.h"

// Reads the same bytes twice, from memory by the file reader and from a file by the font, and
// aborts if the two disagree on whether they are a font. A refused input must leave the reader
// without letters; the letters of an accepted one must keep to their size limit and to the bounds
// of their page.
extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    CMemoryStream stream(data, static_cast<u32>(size), 1);
    CFontFile file;
    const CFontFile::Result result = file.Read(stream, "fuzz.fnt");
    if (result != CFontFile::kRead && !file.Letters().empty()) FuzzFailure("a refused font file kept letters");
    for (const auto& letter : file.Letters()) {
        if (letter.second->GetWidth() > 254 || letter.second->GetHeight() > 254) FuzzFailure("a letter too large");
    }

    const std::string name = WriteInputFile("font.fnt", data, size);
    TextureFakeRenderer renderer;
    VBasicFont font(&renderer, nullptr);
    const bool loaded = font.Load(name.c_str(), 0, 0xFF00FF);
    if (loaded != (result == CFontFile::kRead)) FuzzFailure("the font and the reader disagree");
    std::string all;
    for (int code = 0; code < 256; ++code) all.push_back(static_cast<char>(code));
    font.GetTextWidth(all);
    font.GetTextHeight("");
    font.DrawText(0, 0, all, 0xFFFFFFFF, 0.0f);
    for (const auto& letter : font.Letters()) {
        const FontLetter& l = *letter.second;
        // These bounds go with the size limit above: a letter 254 wide fits only at texelX 1,
        // where 1 + 254 gives 255.
        if (l.texelX < 1 || l.texelY < 1 || l.texelX + l.width > 255 || l.texelY + l.height > 255)
            FuzzFailure("a letter outside its page");
    }
    return 0;
}
