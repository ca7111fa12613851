#pragma once
// The abstract base of every control and of the page: a component with a look. Seventeen
// skin pieces (a raised frame, a sunken frame, the background), a map of named images
// for each control's faces and icons, and the drawing that all controls share. New
// components take the GUI manager's default font, colours, pieces and images.
#include "Component.h"
#include "quellax/graphics/ImageSection.h"
#include <map>

class CGUIManager;
class IRenderer;

enum SkinPiece : int {
    SKIN_RAISED_FIRST = 0, // top-left, top, top-right, left, right, bottom-left, bottom, bottom-right
    SKIN_SUNKEN_FIRST = 8,
    SKIN_BACKGROUND = 16,
};
const int kSkinPieces = 17;

class CSkinnedComponent : public CComponent {
public:
    explicit CSkinnedComponent(u32 id);
    CSkinnedComponent(s32 x, s32 y, s32 width, s32 height, u32 id);
    CSkinnedComponent(s32 x, s32 y, s32 width, s32 height, const std::string& caption, u32 id);
    CSkinnedComponent(const CSkinnedComponent& other) = default;

    void AdjustForBorders(POINT& size, bool grow) override;
    void RecalcClientRect() override;
    s32 GetBorderWidth(int side) const override;
    s32 GetBorderHeight(int side) const override;
    // Stores the font only; skinned components wrap their text as they draw it.
    void SetFont(IFont* font) override { font_ = font; }

    virtual void Display(CGUIManager* manager);
    // The content, at the screen position (x, y) of the client area.
    virtual void Display(IRenderer* renderer, s32 x, s32 y) = 0;
    virtual void DisplayBackground(CGUIManager* manager);
    // Background and frame, at the screen position (x, y) of the top-left corner.
    virtual void DisplayBackground(IRenderer* renderer, s32 x, s32 y);
    virtual void DisplayFrame(IRenderer* renderer, u32 edge, const RECT& rect);
    virtual void DrawText(IRenderer* renderer, s32 x, s32 y, const char* text, u32 alignment, u32 colour,
                          const RECT* rect);
    virtual void DrawTextScaled(IRenderer* renderer, s32 x, s32 y, const char* text, u32 alignment, u32 colour,
                                const RECT* rect, float scale);
    virtual void DrawFocusRect(IRenderer* renderer, s32 x, s32 y, const RECT& rect);
    virtual void SetupBlending(IRenderer* renderer, u32 colour);
    // Sets the piece here and in every skinned child.
    virtual void SetSkinPiece(int index, const CImageSection& section);
    virtual void SetImage(int key, const CImageSection& section) { images_[key] = section; }

    // An empty section for a key never set.
    CImageSection GetImage(int key) const;
    const CImageSection& GetSkinPiece(int index) const { return pieces_[index]; }
    // The manager's system colour, opaque; 0xFF000000 outside 0 to 30.
    static u32 GetSystemColor(int index);
    bool IsSkinned() const { return pieces_[0].width != 0; }

protected:
    CImageSection pieces_[kSkinPieces];
    std::map<int, CImageSection> images_;

private:
    void TakeManagerDefaults();
    bool HasFrameEdge() const { return (edge_ & (EDGE_SUNKEN | EDGE_THIN | EDGE_RAISED)) != 0; }
};
