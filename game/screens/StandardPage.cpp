/*
 * Builds the controls of a 640 by 480 page under one root screen, which is registered with the GUI
 * manager. Buttons begin blank and disabled, and serving one gives it an icon, a face and a click
 * handler and enables it. The row has to be added before one of its buttons can be served, while
 * an icon button is made and served in a single call. Labels and tooltips join the same root.
 */
#include "StandardPage.h"
#include "GameApp.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Hottip.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"

namespace {

const s32 kRowButtonWidth = 80, kRowButtonHeight = 30;

struct Place {
    s32 x, y, w, h;
};
const Place kLargeDecorations[] = {{6, 383, 40, 30}, {66, 383, 40, 30}, {534, 383, 40, 30}, {594, 383, 40, 30}};
// The corners come from the arrow places, so these strips move along when an arrow is moved.
const Place kSmallDecorations[] = {{kLeftArrowPlace.x, kLeftArrowPlace.y, 40, 9},
                                   {kRightArrowPlace.x, kRightArrowPlace.y, 40, 9}};

} // namespace

// Also writes the new screen into the caller's pointer, so that the page and its owner work on the
// same root.
CStandardPage::CStandardPage(CScreen*& root) : root_(new CScreen(0, 0, 640, 480, 0)) {
    root = root_;
    CGUIManager::GetInstance()->AddChild(root_);
}

void CStandardPage::AddToRoot(CComponent* component) { root_->AddChild(component); }

// The button stays a passive surface until ServeButton enables it; the decorations are left in
// this state.
CModuleButton* CStandardPage::AddBlankButton(s32 x, s32 y, s32 w, s32 h) {
    CModuleButton* button = new CModuleButton(x, y, w, h, 0, kFlatButton);
    button->SetColor(15, kFaceBlank);
    button->Enable(false);
    AddToRoot(button);
    return button;
}

void CStandardPage::AddRow() {
    // Only the left and top of each rectangle are used; the size is fixed at 80 by 30.
    const ScreenRect* rects = GetGameApp().gameData.moduleButtons;
    for (int index = 0; index < kRowButtons; ++index)
        row_[index] = AddBlankButton(rects[index].left, rects[index].top, kRowButtonWidth, kRowButtonHeight);
}

// The index must lie between 0 and kRowButtons - 1.
CModuleButton* CStandardPage::Serve(int index, const std::string& icon, u32 face, const NotifyHandler& onClick) {
    ServeButton(row_[index], icon, face, onClick);
    return row_[index];
}

// The order decides only which buttons join the root first. Their places in decorations_ stay the
// same either way: 0 to 3 for the large ones, 4 and 5 for the small ones.
void CStandardPage::AddDecorations(DecorationOrder order, bool withSmall) {
    const bool smallFirst = order == kSmallDecorationsFirst;
    const int largeCount = 4;
    auto addSmall = [&] {
        for (int i = 0; i < 2; ++i) {
            const Place& place = kSmallDecorations[i];
            decorations_[largeCount + i] = AddBlankButton(place.x, place.y, place.w, place.h);
        }
    };
    if (smallFirst && withSmall) addSmall();
    for (int i = 0; i < largeCount; ++i) {
        const Place& place = kLargeDecorations[i];
        decorations_[i] = AddBlankButton(place.x, place.y, place.w, place.h);
    }
    if (!smallFirst && withSmall) addSmall();
}

CModuleButton* CStandardPage::AddIconButton(POINT at, s32 w, s32 h, const std::string& icon, u32 face,
                                            const NotifyHandler& onClick) {
    CModuleButton* button = AddBlankButton(at.x, at.y, w, h);
    ServeButton(button, icon, face, onClick);
    return button;
}

CLabel* CStandardPage::AddLabel(s32 x, s32 y, s32 w, s32 h, u32 alignment, const std::string& text, u32 colour) {
    CLabel* label = new CLabel(x, y, w, h, alignment, text, 0);
    label->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    label->SetColor(8, colour);
    AddToRoot(label);
    return label;
}

// The tip takes over the target's font at this moment, so the target should have its font before
// the call.
void CStandardPage::AddTooltip(CComponent* target, const char* text) {
    CHottip* tip = new CHottip(text, 0);
    tip->AttachTo(target);
    tip->SetFont(target->GetFont());
    AddToRoot(tip);
}

void ServeButton(CModuleButton* button, const std::string& icon, u32 face, const NotifyHandler& onClick) {
    button->icon = icon;
    button->SetColor(15, face);
    button->AddHandler(NOTIFY_CLICKED, onClick);
    // Enabled last, when the handler is already in place.
    button->Enable(true);
}
