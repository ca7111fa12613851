/*
 * Lays the pictures out in rows from left to right, draws them with their names and saves the
 * result as a PNG. The layout is a pass of its own because the canvas needs its height at
 * creation, and that is known once the last row is placed. The drawing pass then works from the
 * stored placements.
 */
#include "content/ContactSheet.h"
#include "content/PngFile.h"
#include "content/font/TrueTypeFace.h"
#include "content/images/Canvas.h"

#include <algorithm>
#include <cstdio>

namespace {

const int kSheetWidth = 1600;
const int kGap = 10;
const int kLabelHeight = 16;
const int kLabelSize = 11;

// A picture as placed on the sheet: shrunk by whole steps when wider than the sheet.
struct Placement {
    // Points into the set's own picture list, so the list must not grow while placements are in
    // use.
    const ContentSet::Picture* picture;
    int step, x, y, width, height;
};

unsigned Checker(int x, int y) { return ((x / 8 + y / 8) & 1) ? Rgb(96, 96, 104) : Rgb(72, 72, 80); }

// Drops characters from the end until the label fits, but stops at three, so a label that short
// may still be wider than asked.
std::string Shortened(const TrueTypeFace& face, std::string label, int width) {
    while (label.size() > 3 && face.TextWidth(label) > width) label.erase(label.size() - 1);
    return label;
}

} // namespace

// "out/game/" loses its trailing slash and gives "out/contact-sheet.png"; a bare "game" has no
// parent part and gives "./contact-sheet.png".
std::string ContactSheetPath(const std::string& gameFolder) {
    std::string folder = gameFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    const size_t slash = folder.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    return parent + "/contact-sheet.png";
}

bool WriteContactSheet(const ContentSet& set) {
    TrueTypeFace face;
    if (!face.Open(TrueTypeFace::kSans, kLabelSize)) return false;

    std::vector<Placement> placements;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const ContentSet::Picture& picture : set.Pictures()) {
        if (picture.width <= 0 || picture.height <= 0) continue;
        // The usable width is 1600 - 2 * 10 = 1580, so a picture 4000 wide gets step 3 and is
        // drawn 1333 wide. A cell of at most 1580 fits a fresh row.
        int step = 1;
        while (picture.width / step > kSheetWidth - 2 * kGap) ++step;
        const int width = picture.width / step, height = picture.height / step;
        const int cell = std::max(width, 72);
        if (x + cell > kSheetWidth - kGap) {
            x = kGap;
            y += rowHeight + kLabelHeight + kGap;
            rowHeight = 0;
        }
        placements.push_back({&picture, step, x, y, width, height});
        x += cell + kGap;
        rowHeight = std::max(rowHeight, height);
    }
    const int sheetHeight = y + rowHeight + kLabelHeight + kGap;

    Canvas sheet(kSheetWidth, sheetHeight, Rgb(40, 42, 48));
    for (const Placement& place : placements) {
        const ContentSet::Picture& picture = *place.picture;
        sheet.Shade(place.x, place.y, place.width, place.height, [&](int px, int py) { return Checker(px, py); });
        // Shrinking keeps one pixel out of each step in both directions, without averaging: at
        // step 3, sheet pixel (2, 1) shows picture pixel (6, 3).
        for (int py = 0; py < place.height; ++py)
            for (int px = 0; px < place.width; ++px)
                sheet.Blend(place.x + px, place.y + py,
                            picture.argb[static_cast<size_t>(py * place.step) * picture.width + px * place.step]);
        const int labelWidth = std::max(place.width, 72);
        sheet.Text(face, place.x, place.y + place.height + kLabelSize + 1, Shortened(face, picture.name, labelWidth),
                   Rgb(220, 220, 210));
    }

    std::vector<unsigned char> png;
    if (!EncodePng(sheet.Width(), sheet.Height(), sheet.Pixels(), false, png)) return false;
    const std::string path = ContactSheetPath(set.GameFolder());
    FILE* file = std::fopen(path.c_str(), "wb");
    bool ok = file && std::fwrite(png.data(), 1, png.size(), file) == png.size();
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "content: cannot write the contact sheet %s\n", path.c_str());
    return ok;
}
