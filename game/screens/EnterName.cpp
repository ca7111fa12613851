/*
 * Turns a finished game's score and a typed name into an entry in the current mode's table. Enter
 * reads the score and builds the form; the field's confirmation and the Back button share OnDone,
 * which inserts at most once and then requests the menu. Clicks on the on-screen keyboard pass
 * through OnKey into the same field, so OnDone reads one caption however the name was entered.
 */
#include "EnterName.h"
#include "GameApp.h"
#include "OnScreenKeyboard.h"
#include "StandardPage.h"
#include "game/world/ScoresAndNames.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/Label.h"

namespace {

const ClassRegistration registration("GSEnterName", &GSEnterName::Create);

// The letters, the seven accented letters as Latin-1 bytes, the digits and a blank.
const char* const kNameCharacters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ\xE4\xF6\xFC\xC4\xD6\xDC\xDF" "0123456789 ";

} // namespace

void GSEnterName::Enter() {
    CGameApp& app = GetGameApp();
    score = static_cast<s32>(StringToInt(GetParameter("Score").c_str(), 10));
    CStandardPage page(root);
    page.AddLabel(80, 140, 480, 70, ALIGN_LEFT | ALIGN_RIGHT | ALIGN_MULTILINE | ALIGN_WORDWRAP,
                  "CONGRATULATIONS!\nYou've got a highscore!\n\nPlease enter your name:", 0xFFC0FFC0);
    nameField = page.Add(new CEdit(80, 220, 480, 30, STYLE_EDIT_NOTIFY_ENTER, 0));
    nameField->SetMaxLength(static_cast<s32>(kNameLength));
    // The character literal is split after \xDF because a hex escape takes in all hex digits that
    // follow it; joined, it would swallow the digits.
    nameField->AllowedChars = kNameCharacters;
    nameField->ModifyEdge(EDGE_THIN, EDGE_SUNKEN);
    nameField->SetColor(8, 0xFFC0FFC0);
    nameField->AddHandler(NOTIFY_TEXT_CONFIRMED, NotifyHandler(this, &GSEnterName::OnDone));
    nameField->SetColor(5, 0xFF408040);
    nameField->Focus();
    page.AddRow();
    CModuleButton* back = page.Serve(5, "Icon.Back", kFaceGreen, NotifyHandler(this, &GSEnterName::OnDone));
    page.AddDecorations(kLargeDecorationsFirst);
    if (IRenderer* renderer = app.GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    if (app.settings.GetInt("GUI.Accessibility") != 0)
        AddOnScreenKeyboard(root, NotifyHandler(this, &GSEnterName::OnKey));
    page.AddTooltip(back, "Enter your Name");
    page.AddTooltip(nameField, "Enter your name here");
}

void GSEnterName::Update(float) {
    if (EscapePressed()) RequestChange("GSMenu");
}

void GSEnterName::OnDone(const GUINotify&) {
    // Return and Back in one frame would otherwise put the name in twice.
    if (stored) return;
    stored = true;
    const std::string name = nameField->GetCaption();
    // With no table for the mode the name is dropped, yet the menu still follows.
    if (CScore* table = GetScoreTable(GetGameApp().gameData.gameMode)) table->Insert(score, name, nullptr);
    RequestChange("GSMenu");
}

void GSEnterName::OnKey(const GUINotify& notification) {
    // The sender's caption alone tells which key was clicked; a notification without a sender
    // changes nothing.
    if (notification.sender) ApplyKeyboardKey(nameField, notification.sender->GetCaption());
}
