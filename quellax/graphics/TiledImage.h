#pragma once
// A picture larger than a texture may be, cut into cells of one size, each cell in a
// texture of its own, drawn side by side as one picture. On the window-resized event it
// loads the picture again and refills the textures, whose contents a reset may lose.
#include "ImageSection.h"
#include "quellax/core/AppEvents.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/ListenerList.h"
#include "quellax/core/Types.h"
#include <string>
#include <vector>

class CImageData;

class CTiledImage : public IAppListener {
public:
    typedef CListenerList<IAppListener, AppEvent> ListenerList;

    // Registers with list when one is given.
    explicit CTiledImage(IRenderer* renderer = nullptr, ListenerList* list = nullptr);
    // Copies the renderer, the list pointer, the file name and the cell size, but no
    // tiles: their textures have one owner. The copy does not register with the list.
    CTiledImage(const CTiledImage& other);
    CTiledImage& operator=(const CTiledImage&) = delete;
    // Destroys the textures and leaves the list.
    ~CTiledImage() override;

    // Moves the object to another list (or none) and renderer.
    void Attach(IRenderer* renderer, ListenerList* list);
    // Replaces the tiles by the cells of the picture file. False, with no tiles, for a
    // cell size below 1, a picture that does not load or a texture that cannot be made.
    bool LoadFromFile(const char* path, s32 cellWidth, s32 cellHeight);
    // Copies the cells of image into the tiles' textures.
    bool UploadTiles(const CImageData* image);
    // All cells with the picture's top-left corner at (x, y).
    void Draw(IRenderer* renderer, int x, int y);
    // Destroys the textures; the object is then empty.
    void Clear();
    // The window-resized event reloads the picture into the textures.
    bool OnEvent(const AppEvent& event) override;

    // Column-major: the cell in column c and row r is tiles[c * rows + r].
    const std::vector<CImageSection>& Tiles() const { return tiles_; }
    s32 Columns() const { return columns_; }
    s32 Rows() const { return rows_; }
    const std::string& FileName() const { return fileName_; }

private:
    // The cell's size after clipping at the picture's right and bottom edges.
    s32 CellWidthAt(s32 column, s32 pictureWidth) const;
    s32 CellHeightAt(s32 row, s32 pictureHeight) const;

    std::vector<CImageSection> tiles_;
    IRenderer* renderer_;
    ListenerList* list_;
    std::string fileName_;
    s32 cellWidth_ = 0, cellHeight_ = 0;
    s32 columns_ = 0, rows_ = 0;
};
