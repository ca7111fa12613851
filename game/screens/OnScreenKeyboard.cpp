/*
 * Each key is an ordinary flat button whose caption is its data, so one handler can serve the
 * whole keyboard. That handler passes the caption of the clicked key to ApplyKeyboardKey, which
 * edits the field and reports whether it did anything.
 */
#include "OnScreenKeyboard.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/Edit.h"
#include "quellax/gui/Screen.h"

namespace {

const char* const kRubOut = "RUB";
const s32 kKeySize = 20;
const s32 kLeft = 60;

struct KeyRow {
    const char* keys;
    s32 y;
};
const KeyRow kRows[] = {
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 20},
    {"abcdefghijklmnopqrstuvwxyz", 40},
    {"0123456789 ", 60},
};

void AddKey(CScreen* root, s32 x, s32 y, s32 w, const std::string& caption, const NotifyHandler& onKey) {
    CButton* key = new CButton(x, y, w, kKeySize, caption, 0, STYLE_BUTTON_FLAT);
    key->ModifyEdge(EDGE_THIN, 0);
    key->SetColor(15, 0xFF208020);
    key->SetColor(21, 0xFFC0FFC0);
    key->SetColor(8, 0xFFC0FFC0);
    key->AddHandler(NOTIFY_CLICKED, onKey);
    root->AddChild(key);
}

} // namespace

void AddOnScreenKeyboard(CScreen* root, const NotifyHandler& onKey) {
    // Key i starts at 60 + 20 * i. The third row's eleven keys, blank included, therefore end at
    // 280, exactly where RUB begins.
    for (const KeyRow& row : kRows)
        for (s32 i = 0; row.keys[i]; ++i)
            AddKey(root, kLeft + kKeySize * i, row.y, kKeySize, FormatString("%c", row.keys[i]), onKey);
    AddKey(root, 280, 60, 60, kRubOut, onKey);
}

bool ApplyKeyboardKey(CEditBase* field, const std::string& caption) {
    std::string text = field->GetCaption();
    if (caption == kRubOut) {
        if (text.empty()) return false;
        text.erase(text.size() - 1);
    } else {
        // In a full field the new character is cut off again, yet the result is still true.
        text = (text + caption).substr(0, kNameLength);
    }
    field->SetCaption(text);
    return true;
}
