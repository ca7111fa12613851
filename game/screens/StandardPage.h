#pragma once
// The page the menu-like screens build: a full-screen root inside the GUI, the cockpit's
// row of six 80 x 30 module buttons at the game data's button rectangles, the six blank
// decoration buttons around them, and tooltips on the buttons that serve the screen.
//
//   CStandardPage page(root);                         // root screen, added to the GUI
//   page.Add(new CLabel(...));                        // the screen's own components
//   page.AddRow();                                    // six blank, disabled buttons
//   page.Serve(0, "Icon.Play", kFaceGreen, NotifyHandler(this, &GSMenu::OnNewGame));
//   page.AddDecorations(kLargeDecorationsFirst);
//   page.AddTooltip(page.Row(0), "Start New Game");   // after every button
#include "ModuleButton.h"
#include "quellax/gui/NotifyHandler.h"
#include <string>

class CComponent;
class CLabel;
class CScreen;

// Face colours (colour 15) of the row's buttons.
const u32 kFaceBlank = 0xFF404040;
const u32 kFaceGreen = 0xFF208020;
const u32 kFaceOchre = 0xFF807020;
const u32 kFaceRed = 0xFF802020;

const int kRowButtons = 6;
const u32 kFlatButton = 0x80000000;

// The two 40 x 9 decoration places, where some screens put their arrows.
const POINT kLeftArrowPlace = {264, 375};
const POINT kRightArrowPlace = {336, 375};

enum DecorationOrder { kLargeDecorationsFirst, kSmallDecorationsFirst };

class CStandardPage {
public:
    // Creates the root screen (0, 0, 640 x 480, id 0), stores it in root and adds it to
    // the GUI manager.
    explicit CStandardPage(CScreen*& root);

    CScreen* GetRoot() const { return root_; }
    template <typename Component>
    Component* Add(Component* component) {
        AddToRoot(component);
        return component;
    }

    // A flat module button, id 0, blank (kFaceBlank) and disabled, added to the root.
    CModuleButton* AddBlankButton(s32 x, s32 y, s32 w, s32 h);
    // The six row buttons, blank, in row order.
    void AddRow();
    // Makes row button index serve the screen: icon, face colour, click handler, enabled.
    CModuleButton* Serve(int index, const std::string& icon, u32 face, const NotifyHandler& onClick);
    CModuleButton* Row(int index) const { return row_[index]; }
    // The four 40 x 30 blank buttons, and the two 40 x 9 unless withSmall is false (a
    // screen with arrows makes its own there).
    void AddDecorations(DecorationOrder order, bool withSmall = true);
    // The decorations by place: 0 to 3 the 40 x 30 ones from the left (0 at (6, 383)), 4
    // and 5 the 40 x 9 ones; null before AddDecorations made them.
    CModuleButton* Decoration(int place) const { return decorations_[place]; }
    // An enabled flat module button with an icon and a handler (an arrow, 40 x 9 at one
    // of the small places).
    CModuleButton* AddIconButton(POINT at, s32 w, s32 h, const std::string& icon, u32 face,
                                 const NotifyHandler& onClick);
    // A label without background in colour 8.
    CLabel* AddLabel(s32 x, s32 y, s32 w, s32 h, u32 alignment, const std::string& text, u32 colour);
    // A "Hottip" attached to target, in its font, added to the root.
    void AddTooltip(CComponent* target, const char* text);

private:
    void AddToRoot(CComponent* component);

    CScreen* root_;
    CModuleButton* row_[kRowButtons] = {};
    CModuleButton* decorations_[6] = {};
};

// Makes the button serve: icon, face and handler; enabled.
void ServeButton(CModuleButton* button, const std::string& icon, u32 face, const NotifyHandler& onClick);
