/*
 * Shows the settings one page at a time and stores each change as soon as the player makes it,
 * with no confirming step. Enter builds the fixed row of buttons; each Show method then has
 * NewPage replace the single page and fills it from the stored values. The controls report to the
 * On handlers, which write the setting and, for volume, difficulty and full screen, also act on
 * the running program. Binding a key spans several frames: OnBindKey starts a capture, Update
 * polls for the key, and EndCapture closes it.
 */
#include "Config.h"
#include "GameApp.h"
#include "PauseMenu.h"
#include "ScreenStyles.h"
#include "StandardPage.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/IInput.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/ISound.h"
#include "quellax/core/Log.h"
#include "quellax/gui/CheckBox.h"
#include "quellax/gui/ComboBox.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListBox.h"
#include "quellax/gui/ListCtrl.h"
#include "quellax/gui/Screen.h"
#include "quellax/gui/Scrollbar.h"

// The order here is the order of rows on the controls page, and captureRow indexes this table. The
// second field picks the setting's name from kDrivingKeySettings, so rows can be reordered without
// touching stored bindings.
const BindingRow kBindingRows[kBindingCount] = {
    {"Forward", kDriveForward}, {"Stop", kDriveStop}, {"Turn Left", kTurnLeft}, {"Turn Right", kTurnRight}};

namespace {

// Runs during static initialisation, so the class is registered under this name before the
// program's main code starts.
const ClassRegistration registration("GSConfig", &GSConfig::Create);

// These values serve both as places in the button row and as indices into pageButtons, and NewPage
// loops over 0 to 3. Keep them consecutive from 0.
enum Page { kSoundPage, kControlsPage, kGamePage, kDisplayPage };
const int kBackButton = 5;

const u32 kTextColour = 0xFFC0FFC0;
const u32 kFieldColour = 0xFF408040;
const u32 kCentredTop = ALIGN_LEFT | ALIGN_RIGHT;
const u32 kWrapped = ALIGN_MULTILINE | ALIGN_WORDWRAP;
const int kEffectsGroup = 1;
// The scan code of the mouse button the input plug-in reports as a key: its press is
// taken only once it has been let go, so that the click does not reach the game.
const u32 kMouseScanCode = 216;
const u32 kEscapeScanCode = 1;

// A lower level is harder. Level 4 lies outside the factor table of GuardianTimerAfterAttack, so
// Extremely Easy gets the full 60 seconds on every Dranth, while Ultra Tough, level 0, loses 2
// seconds for each Dranth number.
const struct {
    const char* text;
    u32 level;
} kDifficulties[] = {{"Extremely Easy", 4}, {"Very Easy", 3}, {"Normal", 2}, {"Tough", 1}, {"Ultra Tough", 0}};

CRegistry& Settings() { return GetGameApp().settings; }

// A check box's click carries its new state in p1, stored here as 1 or 0. Nothing else is told:
// the flag takes effect where the game next reads it.
void SetFlag(const char* key, const GUINotify& notification) { Settings().SetInt(key, notification.p1 != 0 ? 1 : 0); }

// The label belongs to no page yet; the caller has to add it.
CLabel* MakeText(s32 x, s32 y, s32 w, s32 h, u32 alignment, const std::string& text) {
    CLabel* label = new CLabel(x, y, w, h, alignment, text, 0);
    label->SetColor(8, kTextColour);
    label->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    return label;
}

// The list colours the binding list and the combo box's drop list share.
void ColourList(CSkinnedComponent* list) {
    list->SetColor(5, kFieldColour);
    list->SetColor(8, kTextColour);
    list->SetColor(13, kTextColour);
    list->SetColor(14, 0xFF000000);
    list->SetColor(25, 0xFF80C080);
}

} // namespace

// The pointers are cleared first because they may be left from an earlier visit, and NewPage hands
// currentPage to DeleteChild. The buttons must all exist before the simulated click at the end,
// since showing a page recolours the four of them.
void GSConfig::Enter() {
    CGameApp& app = GetGameApp();
    capturing = false;
    currentPage = nullptr;
    volumeLabel = nullptr;
    bindingList = nullptr;
    saucersNone = saucersInFront = saucersNoFire = saucersMisfire = nullptr;
    accessibility = fullscreen = flatMode = nullptr;

    CStandardPage page(root);
    page.AddRow();
    pageButtons[kSoundPage] = page.Serve(0, "Icon.Sound", kFaceGreen, NotifyHandler(this, &GSConfig::ShowSoundPage));
    pageButtons[kControlsPage] =
        page.Serve(1, "Icon.Controls", kFaceOchre, NotifyHandler(this, &GSConfig::ShowControlsPage));
    pageButtons[kGamePage] = page.Serve(2, "Icon.Difficulty", kFaceOchre, NotifyHandler(this, &GSConfig::ShowGamePage));
    pageButtons[kDisplayPage] =
        page.Serve(3, "Icon.Config", kFaceOchre, NotifyHandler(this, &GSConfig::ShowDisplayPage));
    page.Serve(kBackButton, "Icon.Back", kFaceRed, NotifyHandler(this, &GSConfig::OnBack));
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    page.AddDecorations(kLargeDecorationsFirst);
    page.AddTooltip(page.Row(0), "Sound Options");
    page.AddTooltip(page.Row(1), "Control Options");
    page.AddTooltip(page.Row(2), "Game Options");
    page.AddTooltip(page.Row(kBackButton), "Back to Main Menu");
    page.AddTooltip(page.Row(3), "Display Options");
    // Through the notification path, so that it sounds like a click.
    pageButtons[kSoundPage]->Notify(NOTIFY_CLICKED, 0, 0);
}

// Deletes the page shown before and puts an empty one in its place, so pointers to controls of the
// old page must not be used after this call. The button of the new page turns green and the other
// three ochre.
CScreen* GSConfig::NewPage(int pageIndex) {
    root->DeleteChild(currentPage);
    currentPage = new CScreen(0, 100, 640, 240, 0);
    root->AddChild(currentPage);
    for (int i = 0; i < 4; ++i) pageButtons[i]->SetColor(15, i == pageIndex ? kFaceGreen : kFaceOchre);
    return currentPage;
}

// Adds to currentPage, so NewPage has to run first. The state is set before the handler is
// attached, so that building a page cannot be taken for a click and write a setting.
CCheckBox* GSConfig::AddCheckBox(s32 x, s32 y, s32 w, const char* caption, bool checked,
                                 void (GSConfig::*handler)(const GUINotify&)) {
    CCheckBox* box = new CCheckBox(x, y, w, 30, caption, 0);
    StyleCheckBox(box);
    box->SetChecked(checked);
    box->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, handler));
    currentPage->AddChild(box);
    return box;
}

// Fills the caption and the bar from the same stored volume, so the two agree from the start.
void GSConfig::ShowSoundPage(const GUINotify&) {
    CScreen* page = NewPage(kSoundPage);
    const s32 volume = Settings().GetInt("Volume");
    volumeLabel = MakeText(200, 30, 240, 20, kCentredTop, VolumeCaption(volume));
    volumeLabel->SetFont(GetGameApp().GetFont("Font.Text"));
    page->AddChild(volumeLabel);

    CScrollbar* bar = new CScrollbar(200, 70, 240, 20, STYLE_SCROLLBAR_HORIZONTAL, 0);
    bar->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    bar->SetColor(8, 0xFFFFFFFF);
    bar->SetRange(0, 100, 0);
    // Before the handler, so that building the page writes nothing.
    bar->SetValue(volume);
    bar->AddHandler(NOTIFY_SCROLLED, NotifyHandler(this, &GSConfig::OnVolume));
    RestyleScrollbar(bar, "GUI.ArrowLeft", "GUI.ArrowRight");
    page->AddChild(bar);
}

// Runs on every movement of the bar, so the player hears the new volume while still dragging.
// Without a sound plug-in the value is stored all the same.
void GSConfig::OnVolume(const GUINotify& notification) {
    CGameApp& app = GetGameApp();
    const s32 volume = static_cast<s32>(notification.p1);
    app.settings.SetInt("Volume", volume);
    // The caption is read back from the settings, so it shows what was really stored.
    if (volumeLabel) volumeLabel->SetCaption(VolumeCaption(app.settings.GetInt("Volume")));
    if (ISound* sound = app.GetSound()) sound->SetVolume(volume, kEffectsGroup);
}

// Builds the list first and the help texts below it. The handler for double clicks gets a row
// number, so the list's rows must stay in the order of kBindingRows.
void GSConfig::ShowControlsPage(const GUINotify&) {
    CScreen* page = NewPage(kControlsPage);
    bindingList = new CListCtrl(100, 20, 440, 100, STYLE_LISTCTRL_CLICK_SELECT | STYLE_LISTCTRL_HEADER |
                                                       STYLE_LISTCTRL_COLLAPSE_BAR, 0);
    bindingList->ModifyEdge(EDGE_THIN, EDGE_SUNKEN);
    bindingList->AddHandler(NOTIFY_ITEM_DOUBLE_CLICKED, NotifyHandler(this, &GSConfig::OnBindKey));
    bindingList->headerHeight = 18;
    bindingList->rowHeight = 18;
    bindingList->SetColor(6, bindingList->GetColor(21));
    ColourList(bindingList);
    bindingList->SetColor(15, kFieldColour);
    RestyleScrollbar(bindingList->verticalBar, "GUI.ArrowUp", "GUI.ArrowDown");
    page->AddChild(bindingList);

    RECT client;
    // The second column takes whatever width the first leaves: a client area 436 wide would give
    // it 296.
    bindingList->GetClientRect(client);
    bindingList->AddColumn("Function", 140, ALIGN_LEFT | ALIGN_TOP | ALIGN_BOTTOM);
    bindingList->AddColumn("Bound Control", (client.right - client.left) - 140, ALIGN_CENTRED);
    // Each row is added before ShowBoundKey runs, because that writes into a cell of an existing
    // row.
    for (int row = 0; row < kBindingCount; ++row) {
        bindingList->AddRow(kBindingRows[row].function, 0);
        ShowBoundKey(row);
    }

    page->AddChild(MakeText(100, 130, 440, 30, ALIGN_CENTRED, "Double Click an entry to change the bound control"));
    accessibility = AddCheckBox(100, 170, 440, "Display mouse accessibility panels",
                                Settings().GetInt("GUI.Accessibility") != 0, &GSConfig::OnAccessibility);
    page->AddChild(MakeText(100, 210, 440, 80, kWrapped,
                            "This will display mouse accessable panels which removes the need for keyboard access."));
}

// Goes from the row to its driving key, from there to the setting's name, the stored code and at
// last the key's readable name. Without an input plug-in, or for a code with no name, the cell is
// left blank.
void GSConfig::ShowBoundKey(int row) {
    IInput* input = GetGameApp().GetInput();
    const char* name = input ? input->GetKeyName(static_cast<u32>(Settings().GetInt(kDrivingKeySettings[kBindingRows[row].key]))) : "";
    bindingList->SetCellText(static_cast<u32>(row), 1, name ? name : "");
}

// The combo box is built complete, but its selection waits until the end of the method, when the
// rest of the page is in place.
void GSConfig::ShowGamePage(const GUINotify&) {
    CScreen* page = NewPage(kGamePage);
    page->AddChild(MakeText(50, 20, 240, 20, ALIGN_CENTRED, "General Difficulty Setting:"));

    CComboBox* difficulty = new CComboBox(310, 20, 240, 200, 0, 0);
    // Each item carries its level as data, because position and level differ: Extremely Easy
    // stands first in the list but is level 4.
    for (const auto& item : kDifficulties) difficulty->AddItem(item.text, item.level);
    difficulty->SetColor(8, kTextColour);
    difficulty->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    RestyleArrow(difficulty->GetDropButton(), "GUI.ArrowDown");
    difficulty->GetDropButton()->SetCaption(std::string());
    CEdit* field = difficulty->GetTextField();
    field->ModifyEdge(0, 0xF);
    field->SetColor(8, kTextColour);
    field->SetColor(5, kFieldColour);
    field->SetColor(15, kFieldColour);
    ColourList(difficulty->GetDropList());
    // Attached before the selection below, unlike the volume bar's handler, because that first
    // selection is meant to reach OnDifficulty.
    difficulty->AddHandler(NOTIFY_COMBO_SELECTED, NotifyHandler(this, &GSConfig::OnDifficulty));
    page->AddChild(difficulty);

    CRegistry& settings = Settings();
    saucersMisfire = AddCheckBox(50, 60, 240, "Saucers misfire", settings.GetInt("Saucers.Misfire") != 0,
                                 &GSConfig::OnSaucersMisfire);
    saucersNoFire = AddCheckBox(310, 60, 240, "Saucers do not fire", settings.GetInt("Saucers.NoFire") != 0,
                                &GSConfig::OnSaucersNoFire);
    saucersInFront = AddCheckBox(50, 90, 240, "Saucers appear in front", settings.GetInt("Saucers.InFrontOnly") != 0,
                                 &GSConfig::OnSaucersInFrontOnly);
    saucersNone = AddCheckBox(310, 90, 240, "No Saucers appear", settings.GetInt("Saucers.None") != 0,
                              &GSConfig::OnSaucersNone);
    // Announced: the stored level is written back and applied to the game.
    difficulty->SelectByData(static_cast<u32>(settings.GetInt("Difficulty")));
}

// The level arrives in p2, the item's data. It goes both to the setting, which MaybeStartAttack
// reads for its timer, and to the running game's own difficulty; writing just one would let the
// two disagree.
void GSConfig::OnDifficulty(const GUINotify& notification) {
    const s32 level = static_cast<s32>(notification.p2);
    Settings().SetInt("Difficulty", level);
    GetGameApp().gameData.difficulty.Set(level);
}

// The full screen box asks the renderer and not the Windowed setting, so it is right even if the
// stored wish could not be met. Without a renderer it is unchecked.
void GSConfig::ShowDisplayPage(const GUINotify&) {
    NewPage(kDisplayPage);
    IRenderer* renderer = GetGameApp().GetRenderer();
    fullscreen = AddCheckBox(50, 20, 240, "Display in Fullscreen", renderer && renderer->IsFullscreen(),
                             &GSConfig::OnFullscreen);
    flatMode = AddCheckBox(50, 60, 240, "Use no Textures", Settings().GetInt("FlatMode") != 0, &GSConfig::OnFlatMode);
}

void GSConfig::OnFullscreen(const GUINotify& notification) {
    IRenderer* renderer = GetGameApp().GetRenderer();
    if (!renderer) return;
    const bool wanted = notification.p1 != 0;
    // The renderer can only be told to toggle, so asking for the mode it already has would switch
    // away from it.
    if (wanted == renderer->IsFullscreen()) return;
    if (!renderer->ToggleFullscreen()) {
        // The box shows what the screen really is, not what was asked for.
        LogWarning("The switch to %s failed", wanted ? "full screen" : "a window");
        if (fullscreen) fullscreen->SetChecked(renderer->IsFullscreen());
        return;
    }
    // The setting has the opposite sense of the box: full screen stores 0. It is written after the
    // switch has succeeded, so a failed one leaves the old choice in place.
    Settings().SetInt("Windowed", wanted ? 0 : 1);
}

// The notification does not say which setting is meant, so each box has its own method that
// supplies the key.
void GSConfig::OnFlatMode(const GUINotify& notification) { SetFlag("FlatMode", notification); }
void GSConfig::OnSaucersMisfire(const GUINotify& notification) { SetFlag("Saucers.Misfire", notification); }
void GSConfig::OnSaucersNoFire(const GUINotify& notification) { SetFlag("Saucers.NoFire", notification); }
void GSConfig::OnSaucersInFrontOnly(const GUINotify& notification) { SetFlag("Saucers.InFrontOnly", notification); }
// The Saucer Arena sends its waves even with this flag set, because MaybeStartAttack lets the
// arena override it.
void GSConfig::OnSaucersNone(const GUINotify& notification) { SetFlag("Saucers.None", notification); }
// Render reads this setting on each frame to show or hide the cockpit's arrows, so no further call
// is needed here.
void GSConfig::OnAccessibility(const GUINotify& notification) { SetFlag("GUI.Accessibility", notification); }

void GSConfig::OnBack(const GUINotify&) { RequestChange("GSMenu"); }

// Only starts the capture; the key itself is picked up by Update in later frames.
void GSConfig::OnBindKey(const GUINotify& notification) {
    const s32 row = static_cast<s32>(notification.p1);
    // This is the one range check: captureRow later indexes kBindingRows with no further test.
    if (row < 0 || row >= kBindingCount || !bindingList) return;
    captureRow = row;
    capturing = true;
    // While the capture runs, key presses and clicks must not work the page's controls. EndCapture
    // turns the input on again, so a new way out of a capture has to go through it.
    CGUIManager::GetInstance()->SetInputEnabled(false);
    bindingList->SetCellText(static_cast<u32>(row), 1, "Press the wanted key/button");
    // Forgets a press of the mouse button that the double click may have left behind.
    if (IInput* input = GetGameApp().GetInput()) input->IsKeyPressed(kMouseScanCode);
}

// Serves a finished and a cancelled capture alike. ShowBoundKey replaces the prompt with whatever
// is stored now, so a new code must be saved before this call, and after a cancel the old key
// reappears.
void GSConfig::EndCapture() {
    capturing = false;
    CGUIManager::GetInstance()->SetInputEnabled(true);
    ShowBoundKey(captureRow);
}

// Does its work by polling once per frame, and outside a capture it watches for Escape alone.
void GSConfig::Update(float) {
    // Tested before any key is taken, so Escape cancels a capture and cannot itself be bound. The
    // return keeps one press from both ending the capture and leaving the screen.
    if (EscapePressed()) {
        if (capturing)
            EndCapture();
        else
            RequestChange("GSMenu");
        return;
    }
    if (!capturing) return;
    IInput* input = GetGameApp().GetInput();
    if (!input) return;
    // A code of 0 means no key is down. That and keys which may not be bound leave the capture
    // open for the next frame.
    const u32 code = input->GetPressedKey();
    if (code == 0 || !input->IsBindable(code)) return;
    // The pressed code is compared with the mapped form of the mouse code, not with the raw 216.
    // Other keys are taken as soon as they go down.
    if (code == input->MapScanCode(kMouseScanCode) && !input->KeyReleased(code)) return;
    // The other rows are not consulted, so two functions may share a key.
    Settings().SetInt(kDrivingKeySettings[kBindingRows[captureRow].key], static_cast<s32>(code));
    EndCapture();
}
