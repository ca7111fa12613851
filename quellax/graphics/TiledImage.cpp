/*
 * Cuts a picture into a grid of cells, gives each cell its own texture and draws them side by
 * side. LoadFromFile first builds the tile list with sizes and texture coordinates, then
 * UploadTiles copies the pixels in. OnEvent runs only that second half, so a reload keeps the
 * existing textures and layout. Upload and drawing find a tile as c * rows_ + r, so the tile
 * order, columns_ and rows_ must agree.
 */
#include "TiledImage.h"
#include "ContextDescriptor.h"
#include "ImageFormat.h"
#include "quellax/core/Log.h"
#include <memory>

CTiledImage::CTiledImage(IRenderer* renderer, ListenerList* list) : renderer_(nullptr), list_(nullptr) {
    Attach(renderer, list);
}

// columns_ and rows_ keep their zero defaults, so the copy draws nothing until its own
// LoadFromFile succeeds.
CTiledImage::CTiledImage(const CTiledImage& other)
    : IAppListener(other), renderer_(other.renderer_), list_(other.list_), fileName_(other.fileName_),
      cellWidth_(other.cellWidth_), cellHeight_(other.cellHeight_) {}

CTiledImage::~CTiledImage() {
    // The textures go back through renderer_, so the renderer must outlive any tiles held here.
    Clear();
    if (list_) list_->RemoveListener(this);
}

void CTiledImage::Attach(IRenderer* renderer, ListenerList* list) {
    // The old list is left before its pointer is overwritten; otherwise it would keep pointing at
    // this object after the move.
    if (list_) list_->RemoveListener(this);
    renderer_ = renderer;
    list_ = list;
    if (list_) list_->AddListener(this);
}

s32 CTiledImage::CellWidthAt(s32 column, s32 pictureWidth) const {
    // The product is taken in 64 bits so that a far column cannot overflow. With cells of 256 and
    // a picture 600 wide, column 2 starts at 512; 768 is past the edge, so its width is 88.
    const s64 left = static_cast<s64>(cellWidth_) * column;
    return left + cellWidth_ > pictureWidth ? static_cast<s32>(pictureWidth - left) : cellWidth_;
}

s32 CTiledImage::CellHeightAt(s32 row, s32 pictureHeight) const {
    const s64 top = static_cast<s64>(cellHeight_) * row;
    return top + cellHeight_ > pictureHeight ? static_cast<s32>(pictureHeight - top) : cellHeight_;
}

bool CTiledImage::LoadFromFile(const char* path, s32 cellWidth, s32 cellHeight) {
    // Before anything is made: the cell size divides below.
    if (!renderer_ || !path || cellWidth <= 0 || cellHeight <= 0) return false;
    // Runs before the load, so a picture that fails to load leaves the object empty instead of
    // showing the previous one.
    Clear();
    std::unique_ptr<CImageData> picture(GetImageLoader()->LoadImage(path));
    if (!picture || picture->GetWidth() <= 0 || picture->GetHeight() <= 0) return false;

    fileName_ = path;
    cellWidth_ = cellWidth;
    cellHeight_ = cellHeight;
    const s32 width = picture->GetWidth(), height = picture->GetHeight();
    // Divides rounding up: 600 pixels in cells of 256 give 599 / 256 + 1 = 3 columns, and 512 give
    // 2. The sizes are known to be above 0 here.
    const s32 columns = (width - 1) / cellWidth + 1, rows = (height - 1) / cellHeight + 1;
    // Columns form the outer loop because push_back must produce the column-major order that the
    // index formula expects.
    for (s32 c = 0; c < columns; ++c) {
        for (s32 r = 0; r < rows; ++r) {
            const s32 w = CellWidthAt(c, width), h = CellHeightAt(r, height);
            ITexture* texture =
                renderer_->CreateTexture(w, h, static_cast<PixelFormat>(picture->GetFormat()), 0);
            if (!texture) {
                LogError("CTiledImage::LoadFromFile %s: no texture of %d x %d", path, w, h);
                // Destroys the textures made so far; a partly built grid is never kept.
                Clear();
                return false;
            }
            CImageSection tile;
            tile.texture = texture;
            tile.width = w;
            tile.height = h;
            // The texture can be larger than the cell, so only the used part is mapped: a cell 88
            // wide in a texture 128 wide ends at 0.6875.
            tile.rightU = texture->width ? static_cast<f32>(w) / static_cast<f32>(texture->width) : 0.0f;
            tile.bottomV = texture->height ? static_cast<f32>(h) / static_cast<f32>(texture->height) : 0.0f;
            tiles_.push_back(tile);
        }
    }
    // Set only once every tile exists, and before UploadTiles, which loops over these counts.
    columns_ = columns;
    rows_ = rows;
    UploadTiles(picture.get());
    return true;
}

bool CTiledImage::UploadTiles(const CImageData* image) {
    if (!renderer_ || !image) return false;
    CContextDescriptor source;
    source.AttachData(image->GetWidth(), image->GetHeight(), image->GetPitch(), image->GetFormat(), image->GetData());
    for (s32 c = 0; c < columns_; ++c) {
        for (s32 r = 0; r < rows_; ++r) {
            const std::size_t index = static_cast<std::size_t>(c) * rows_ + r;
            if (index >= tiles_.size()) return false;
            ITexture* texture = tiles_[index].texture;
            CContextDescriptor cell;
            // The buffer has the texture's full size, while the copy below fills only its top-left
            // part, the part that rightU and bottomV select. A tile without a texture or buffer is
            // passed over and the others are still filled.
            if (!texture || !cell.CreateData(static_cast<s32>(texture->width), static_cast<s32>(texture->height),
                                             image->GetFormat()))
                continue;
            source.CopyArea(cellWidth_ * c, cellHeight_ * r, CellWidthAt(c, image->GetWidth()),
                            CellHeightAt(r, image->GetHeight()), 0, 0, &cell);
            renderer_->CopyDataToTexture(texture, &cell, 0, 0);
        }
    }
    return true;
}

void CTiledImage::Draw(IRenderer* renderer, int x, int y) {
    if (!renderer) return;
    for (s32 c = 0; c < columns_; ++c) {
        for (s32 r = 0; r < rows_; ++r) {
            const std::size_t index = static_cast<std::size_t>(c) * rows_ + r;
            if (index >= tiles_.size()) return;
            // Positions step by the full cell size even though edge cells may be smaller, since
            // only the last column and row are cut.
            renderer->DrawImageSection(x + cellWidth_ * c, y + cellHeight_ * r, &tiles_[index], 0xFFFFFFFF, -1, -1,
                                       -1, 0.0f);
        }
    }
}

void CTiledImage::Clear() {
    if (!renderer_) return;
    for (const CImageSection& tile : tiles_) renderer_->DestroyTexture(tile.texture);
    tiles_.clear();
    // Nothing is left to draw or fill.
    columns_ = rows_ = 0;
}

bool CTiledImage::OnEvent(const AppEvent& event) {
    // An object that never loaded a file has nothing to reload.
    if (event.type != kAppWindowResized || fileName_.empty()) return false;
    std::unique_ptr<CImageData> picture(GetImageLoader()->LoadImage(fileName_.c_str()));
    if (!picture) return false;
    UploadTiles(picture.get());
    return true;
}
