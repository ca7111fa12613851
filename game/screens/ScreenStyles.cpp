/*
 * Draws the shutter from tiled image sections and gives arrow buttons, scroll bars and check boxes
 * the game's own look. Pictures are fetched by name from the application object, so it must exist
 * before any of these functions is called.
 */
#include "ScreenStyles.h"
#include "GameApp.h"
#include "quellax/core/IRenderer.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/CheckBox.h"
#include "quellax/gui/Scrollbar.h"

void DrawShutterHalves(IRenderer* renderer, f32 shutter) {
    CGameApp& app = GetGameApp();
    const CImageSection top = app.GetImageSection("Shutter.Top");
    const CImageSection bottom = app.GetImageSection("Shutter.Bottom");
    const s32 s = static_cast<s32>(shutter);
    // At 240 the rows stand at -16, 112, 240 and 368, so the halves meet at y 240; at 0 they stand
    // at -256, -128, 480 and 608, outside the picture.
    const struct {
        const CImageSection* section;
        s32 y;
    } rows[] = {{&bottom, s - 256}, {&top, s - 128}, {&bottom, 480 - s}, {&top, 608 - s}};
    // Three tiles, at x 0, 256 and 512, cover the width of 640.
    for (const auto& row : rows)
        for (s32 x = 0; x < 640; x += 256) renderer->DrawImageSection(x, row.y, row.section, 0xFFFFFFFF, -1, -1, -1, 0.0f);
}

void RestyleArrow(CButton* arrow, const std::string& image) {
    CGameApp& app = GetGameApp();
    // The first argument holds the bits to set, the second the bits to clear.
    arrow->ModifyEdge(0, EDGE_SUNKEN | EDGE_THIN | EDGE_RAISED);
    arrow->ModifyStyle(STYLE_BUTTON_FLAT, 0);
    arrow->ModifyFlags(FLAG_NO_FOCUS_RECT, 0);
    arrow->SetImage(IMAGE_BUTTON_NORMAL, app.GetImageSection(image));
    arrow->SetImage(IMAGE_BUTTON_HOVER, app.GetImageSection(image + "_MO"));
    arrow->SetImage(IMAGE_BUTTON_PUSHED, app.GetImageSection(image + "_DN"));
}

void RestyleScrollbar(CScrollbar* bar, const std::string& firstImage, const std::string& secondImage) {
    RestyleArrow(bar->firstButton, firstImage);
    RestyleArrow(bar->secondButton, secondImage);
    bar->slider->SetColor(6, 0xFF204020);
    bar->slider->SetColor(13, 0xFF408040);
}

void StyleCheckBox(CCheckBox* box) {
    CGameApp& app = GetGameApp();
    box->SetImage(IMAGE_CHECKBOX_CHECKED, app.GetImageSection("GUI.CheckChecked"));
    box->SetImage(IMAGE_CHECKBOX_BOX, app.GetImageSection("GUI.Check"));
    box->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    box->SetColor(8, 0xFFC0FFC0);
}
