/*
 * A save can be named by choosing a row or by typing, and the handlers keep just one of the two in
 * force. Choosing a row empties the field, typing a name that a row already has selects that row,
 * and other text clears the selection. OnSave can therefore take the field's text when there is
 * some and the selected row otherwise. The list's rows and the entries vector share one order, so
 * a row number indexes both.
 */
#include "SaveScreen.h"
#include "GameApp.h"
#include "OnScreenKeyboard.h"
#include "SaveListPage.h"
#include "StandardPage.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/Log.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListBox.h"

namespace {

const ClassRegistration registration("GSSaveGame", &GSSaveGame::Create);

const int kBackButton = 5;
// The same characters the on-screen keys offer. Names taken from the list come from files and may
// hold others, such as a dot, so OnSave checks names from both sources.
const char* const kNameCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
const char* const kBackToShip = "GSShip";
// The ship opens without its shutter after a save.
const char* const kSavedToShip = "GSShip( NoShutter=1 )";

} // namespace

void GSSaveGame::Enter() {
    CGameApp& app = GetGameApp();
    // Read once per visit and kept, because OnSelect looks up descriptions by row number; changing
    // the vector while the list is shown would break that match.
    entries = ListSaveFiles(app.saveFolder, SaveDetail::kDateAndDranth);

    CStandardPage page(root);
    AddSaveText(page, 140, 30, "Select a used save game or enter a custom name below:");
    list = AddSaveList(page, NotifyHandler(this, &GSSaveGame::OnSelect));
    infoLabel = AddSaveText(page, 280, 50, std::string());

    nameField = new CEdit(80, 310, 480, 30, STYLE_EDIT_NOTIFY_ENTER, 0);
    // The on-screen keys cut to this same length, so typed and clicked names share one limit.
    nameField->SetMaxLength(static_cast<s32>(kNameLength));
    nameField->AllowedChars = kNameCharacters;
    nameField->ModifyEdge(EDGE_THIN, EDGE_SUNKEN);
    nameField->SetColor(8, kSaveTextColour);
    nameField->AddHandler(NOTIFY_TEXT_CHANGED, NotifyHandler(this, &GSSaveGame::OnNameChanged));
    nameField->AddHandler(NOTIFY_TEXT_CONFIRMED, NotifyHandler(this, &GSSaveGame::OnSave));
    nameField->SetColor(5, kSaveFieldColour);
    page.Add(nameField);
    FillSaveList(list, entries);

    page.AddRow();
    page.Serve(kBackButton, "Icon.Back", kFaceGreen, NotifyHandler(this, &GSSaveGame::OnBack));
    page.AddDecorations(kLargeDecorationsFirst);
    saveButton = page.Decoration(0);
    ServeButton(saveButton, "Icon.LoadGame", kFaceBlank, NotifyHandler(this, &GSSaveGame::OnSave));
    saveButton->Enable(false);
    if (app.settings.GetInt("GUI.Accessibility") != 0)
        AddOnScreenKeyboard(root, NotifyHandler(this, &GSSaveGame::OnKey));
    page.AddTooltip(saveButton, "Save selected Game");
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    page.AddTooltip(page.Row(kBackButton), "Back to Tobrek");
    page.AddTooltip(nameField, "Enter custom save name here");
}

// A row outside the entries, such as -1 for no selection, clears the description and disables
// saving.
void GSSaveGame::OnSelect(const GUINotify& notification) {
    const s32 row = static_cast<s32>(notification.p1);
    if (row < 0 || static_cast<size_t>(row) >= entries.size()) {
        infoLabel->SetCaption(std::string());
        saveButton->Enable(false);
        return;
    }
    infoLabel->SetCaption(entries[row].description);
    saveButton->Enable(true);
    nameField->SetCaption(std::string());
}

void GSSaveGame::OnNameChanged(const GUINotify&) { MatchTypedName(); }

// Case is ignored, so typing "my game" selects a row named "My Game", and the first matching row
// wins.
void GSSaveGame::MatchTypedName() {
    const std::string text = nameField->GetCaption();
    for (u32 row = 0; row < list->GetCount(); ++row) {
        if (SameSaveName(list->GetItemText(row), text)) {
            // The selection empties the field and offers that save.
            list->SetSelected(static_cast<s32>(row));
            return;
        }
    }
    // The selection must be cleared before the button is enabled: OnSelect answers -1 by disabling
    // it, which in the opposite order would leave a new name impossible to save by click.
    list->SetSelected(-1);
    if (!text.empty()) saveButton->Enable(true);
}

void GSSaveGame::OnSave(const GUINotify&) {
    std::string name = nameField->GetCaption();
    // Confirming the field with Enter leads here without the button, so having neither text nor a
    // selected row is possible and ends quietly.
    if (name.empty()) {
        const s32 row = list->GetSelected();
        if (row < 0) return;
        name = list->GetItemText(static_cast<u32>(row));
    }
    // Such a name would open a device, or a file outside the save folder, and report a
    // save that never happened. The name stays in the field to be changed, and the field
    // takes the keys again: the click on Save had moved them to the button.
    if (IsUnsafeSaveName(name)) {
        LogWarning("\"%s\" cannot be a save name: Windows reserves it for a device", name.c_str());
        nameField->Focus();
        return;
    }
    // The screen is left only after a successful save; on failure it stays open with the field
    // focused for another try.
    if (!GetGameApp().gameData.SaveGame(name + ".Save")) {
        LogWarning("The game could not be saved as \"%s.Save\"", name.c_str());
        nameField->Focus();
        return;
    }
    RequestChange(kSavedToShip);
}

void GSSaveGame::OnBack(const GUINotify&) { RequestChange(kBackToShip); }

// All keys share this handler, and the sender's caption tells which was clicked. RUB on an empty
// field returns false and skips the matching, which would otherwise clear a chosen row, since
// empty text normally matches none.
void GSSaveGame::OnKey(const GUINotify& notification) {
    if (notification.sender && ApplyKeyboardKey(nameField, notification.sender->GetCaption())) MatchTypedName();
}

void GSSaveGame::Update(float) {
    if (EscapePressed()) RequestChange(kBackToShip);
}
