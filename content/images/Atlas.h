#pragma once
// A texture holding many image sections: pictures are placed on shelves, left to right,
// one pixel apart so that filtering never mixes neighbours; Write stores the texture, its
// Image asset, one ImageSection asset a picture and the texture on the contact sheet.
#include "content/ContentSet.h"
#include "content/images/Canvas.h"
#include <string>
#include <vector>

class Atlas {
public:
    enum class Storage { kTga32, kBmp24Keyed, kBmp24 };

    // width and height are powers of two: the renderer's textures must be.
    Atlas(std::string group, std::string imageName, std::string file, int width, int height,
          Storage storage = Storage::kTga32);

    // Places picture as the section name; false (and a message) when it does not fit.
    bool Place(const std::string& name, const Canvas& picture, int flags = 0);
    // Places picture at a fixed spot, outside the shelves (the spot must be free).
    void PlaceAt(const std::string& name, const Canvas& picture, int x, int y, int flags = 0);
    // Paints picture into the texture at (x, y) without a section of its own (the pixels
    // around a section that is drawn through a moving window).
    void Paint(const Canvas& picture, int x, int y) { canvas_.Copy(picture, x, y); }
    // Writes the texture and adds the assets; false when a picture did not fit.
    bool Write(ContentSet& set);

private:
    struct Section {
        std::string name;
        int x, y, w, h, flags;
    };
    std::string group_, imageName_, file_;
    Storage storage_;
    Canvas canvas_;
    std::vector<Section> sections_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool ok_ = true;
};

bool IsPowerOfTwo(int value);
