#pragma once
// Pictures into the game's files through the framework's own writers, so that the
// game's readers read exactly what was drawn: 32-bit TGA where the drawing needs true
// alpha, 24-bit IGF or BMP with the colour key 0xFF00FF for cut-outs.
#include "content/ContentSet.h"
#include "content/images/Canvas.h"
#include <string>

class CImageData;

// The canvas as an A8R8G8B8 image.
void CanvasToImage(const Canvas& canvas, CImageData& image);
// The canvas in 24 bits: pixels at most half covered become the key 0xFF00FF, the others
// their colour (an opaque colour that happens to be the key is moved off it by one step).
std::vector<unsigned> KeyedPixels(const Canvas& canvas);

const unsigned kColourKey = 0xFF00FF;

// Files by the name the game uses ("images\\ui.tga"); false, with a message, on failure.
bool WriteTga32(ContentSet& set, const std::string& file, const Canvas& canvas);
bool WriteIgf24(ContentSet& set, const std::string& file, const Canvas& canvas, bool keyed);
bool WriteBmp24(ContentSet& set, const std::string& file, const Canvas& canvas, bool keyed);
