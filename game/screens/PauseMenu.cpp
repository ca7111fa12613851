/*
 * Enter builds the controls from the current settings, and their handlers write each change
 * straight back, so there is nothing to confirm or cancel when the menu closes. Resume and Escape
 * pop the menu and uncover the screen below, while Quit also requests the main menu, whose own
 * Enter resets the game data.
 */
#include "PauseMenu.h"
#include "GameApp.h"
#include "ScreenStyles.h"
#include "StandardPage.h"
#include "UnderlineButton.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/ISound.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/CheckBox.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include "quellax/gui/Scrollbar.h"

namespace {

const ClassRegistration registration("GSSubMenu", &GSSubMenu::Create);

const u32 kPanelColour = 0xB0408040;
const u32 kTextColour = 0xFFC0FFC0;
const u32 kCentredTop = ALIGN_LEFT | ALIGN_RIGHT;
// The sound plug-in's group of the effects.
const int kEffectsGroup = 1;

// At x 200 and 240 wide, the button is centred on 320, as is the panel that runs from 20 to 620.
// The caller still has to register a click handler and add the button to the page.
CUnderlineButton* MakeTextButton(s32 y, const char* caption) {
    CUnderlineButton* button = new CUnderlineButton(200, y, 240, 30, caption, 0, kFlatButton);
    button->SetTextAlignment(ALIGN_CENTRED);
    button->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    button->SetColor(8, kTextColour);
    return button;
}

} // namespace

std::string VolumeCaption(s32 volume) { return AddInt(MakeFormatter("Volume %01:3%%%"), volume).Str(); }

void GSSubMenu::Enter() {
    CGameApp& app = GetGameApp();
    app.SetMouseCursor(app.GetImageSection("ArrowPointer"), POINT{0, 0}, 0xFFFFFFFF);
    CStandardPage page(root);

    CLabel* panel = new CLabel(20, 120, 600, 220, ALIGN_CENTRED, std::string(), 0);
    panel->SetColor(15, kPanelColour);
    page.Add(panel);

    CUnderlineButton* resume = MakeTextButton(140, "Resume Game");
    resume->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSSubMenu::OnResume));
    page.Add(resume);

    // Held in a member because OnVolume rewrites the caption later; the other controls are needed
    // only while the page is built.
    volumeLabel = new CLabel(200, 180, 240, 20, kCentredTop, VolumeCaption(app.settings.GetInt("Volume")), 0);
    volumeLabel->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    volumeLabel->SetColor(8, kTextColour);
    volumeLabel->SetFont(app.GetFont("Font.Text"));
    page.Add(volumeLabel);

    CScrollbar* volume = new CScrollbar(200, 210, 240, 20, STYLE_SCROLLBAR_HORIZONTAL, 0);
    volume->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    volume->SetColor(8, 0xFFFFFFFF);
    // Positions are percentages themselves, so OnVolume can store the value it receives without
    // scaling.
    volume->SetRange(0, 100, 0);
    // Set before the handler is registered, so that opening the menu writes nothing.
    volume->SetValue(app.settings.GetInt("Volume"));
    RestyleScrollbar(volume, "GUI.ArrowLeft", "GUI.ArrowRight");
    volume->AddHandler(NOTIFY_SCROLLED, NotifyHandler(this, &GSSubMenu::OnVolume));
    page.Add(volume);

    CCheckBox* accessibility = new CCheckBox(150, 240, 340, 30, "Display mouse accessibility panels", 0);
    StyleCheckBox(accessibility);
    accessibility->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSSubMenu::OnAccessibility));
    // Any setting other than 0 shows as checked; a click then stores exactly 1 or 0.
    accessibility->SetChecked(app.settings.GetInt("GUI.Accessibility") != 0);
    page.Add(accessibility);

    CUnderlineButton* quit = MakeTextButton(300, "Quit Game");
    quit->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSSubMenu::OnQuit));
    page.Add(quit);
}

void GSSubMenu::Update(float) {
    if (EscapePressed()) RequestPop();
}

void GSSubMenu::OnResume(const GUINotify&) { RequestPop(); }

// The pop is requested before the change, so that this menu leaves the stack before the main menu
// takes over from the game screen. Stopping the sound is skipped when there is no sound object.
void GSSubMenu::OnQuit(const GUINotify&) {
    RequestPop();
    RequestChange("GSMenu");
    if (ISound* sound = GetGameApp().GetSound()) sound->StopAll();
}

// The new position arrives in p1. It is stored first and the caption is built from the stored
// setting, so the label shows what the settings hold. Only the effects group receives the volume,
// and without a sound object the setting and label still follow the bar.
void GSSubMenu::OnVolume(const GUINotify& notification) {
    CGameApp& app = GetGameApp();
    const s32 volume = static_cast<s32>(notification.p1);
    app.settings.SetInt("Volume", volume);
    volumeLabel->SetCaption(VolumeCaption(app.settings.GetInt("Volume")));
    if (ISound* sound = app.GetSound()) sound->SetVolume(volume, kEffectsGroup);
}

// The save screen reads this setting when it is entered, so a change shows there the next time it
// opens.
void GSSubMenu::OnAccessibility(const GUINotify& notification) {
    GetGameApp().settings.SetInt("GUI.Accessibility", notification.p1 != 0 ? 1 : 0);
}
