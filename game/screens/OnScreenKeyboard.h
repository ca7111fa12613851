#pragma once
// The on-screen keyboard of the screens that ask for a name, for players who click rather
// than type ("GUI.Accessibility"): A to Z, a to z, the digits and a blank in three rows of
// 20 x 20 keys from (60, 20), and "RUB" (60 x 20) at the end of the third row. A key's
// caption is appended to the field, cut to the field's 32 characters; RUB takes the last
// character away. The keys set the text directly, past the field's own character filter.
#include "quellax/gui/NotifyHandler.h"
#include <string>

class CEditBase;
class CScreen;

const size_t kNameLength = 32;

// Adds the keys to root, each calling onKey when clicked.
void AddOnScreenKeyboard(CScreen* root, const NotifyHandler& onKey);
// What a click on the key of that caption does to the field. False for RUB on an empty
// field, which does nothing at all.
bool ApplyKeyboardKey(CEditBase* field, const std::string& caption);
