/*
 * Packs pictures into one texture canvas, then hands the texture, its asset records and a preview
 * to a ContentSet. Place finds the next spot on the shelves and passes it to PlaceAt, which copies
 * the pixels and records the section; Write turns those records into assets. A bad texture size or
 * a picture that does not fit clears ok_, which nothing sets again, so a caller may place
 * everything and test the result of Write alone.
 */
#include "content/images/Atlas.h"
#include "content/images/ImageFiles.h"

#include <algorithm>
#include <cstdio>

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass that test, so it is excluded first.
bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }

// A 32-bit texture starts as transparent white, so filtering at a section's edge mixes in white
// instead of a dark fringe.
Atlas::Atlas(std::string group, std::string imageName, std::string file, int width, int height, Storage storage)
    : group_(std::move(group)), imageName_(std::move(imageName)), file_(std::move(file)), storage_(storage),
      canvas_(width, height, storage == Storage::kTga32 ? 0x00FFFFFFu : 0u) {
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)) {
        std::fprintf(stderr, "content: %s is %d x %d, not a power of two\n", file_.c_str(), width, height);
        ok_ = false;
    }
}

bool Atlas::Place(const std::string& name, const Canvas& picture, int flags) {
    const int w = picture.Width(), h = picture.Height();
    // When the row is full, a new shelf opens one pixel below the tallest picture of the old one:
    // after a shelf 98 high at y 0, the next starts at y 99.
    if (shelfX_ + w > canvas_.Width()) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    if (w > canvas_.Width() || shelfY_ + h > canvas_.Height()) {
        std::fprintf(stderr, "content: %s does not fit into %s\n", name.c_str(), file_.c_str());
        ok_ = false;
        return false;
    }
    PlaceAt(name, picture, shelfX_, shelfY_, flags);
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Leaves the shelf position alone, so a later Place knows nothing of a spot taken here directly.
void Atlas::PlaceAt(const std::string& name, const Canvas& picture, int x, int y, int flags) {
    canvas_.Copy(picture, x, y);
    sections_.push_back({name, x, y, picture.Width(), picture.Height(), flags});
}

bool Atlas::Write(ContentSet& set) {
    if (!ok_) return false;
    bool written = false;
    std::string key = "0";
    switch (storage_) {
    case Storage::kTga32: written = WriteTga32(set, file_, canvas_); break;
    case Storage::kBmp24Keyed: written = WriteBmp24(set, file_, canvas_, true), key = "FF00FF"; break;
    case Storage::kBmp24: written = WriteBmp24(set, file_, canvas_, false); break;
    }
    if (!written) return false;
    set.AddAsset({group_, "Image", imageName_, {{"File", file_}, {"ColorKey", key}}});
    for (const Section& section : sections_)
        set.AddAsset({group_,
                      "ImageSection",
                      section.name,
                      {{"Image", imageName_},
                       {"X", std::to_string(section.x)},
                       {"Y", std::to_string(section.y)},
                       {"W", std::to_string(section.w)},
                       {"H", std::to_string(section.h)},
                       {"Flags", std::to_string(section.flags)}}});
    const Canvas& shown = canvas_;
    std::vector<unsigned> pixels =
        storage_ == Storage::kBmp24Keyed ? KeyedPixels(shown) : shown.Pixels();
    // The 24-bit formats carry no alpha, so the preview gets its own: key-coloured pixels become
    // clear and the others opaque.
    if (storage_ != Storage::kTga32)
        for (unsigned& pixel : pixels) pixel = pixel == kColourKey ? 0u : (pixel | 0xFF000000u);
    set.AddPicture({file_, shown.Width(), shown.Height(), pixels});
    return true;
}
