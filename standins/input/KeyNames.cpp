/*
 * Turns a key code into its display label. The first KeyName call builds a table of 256 strings: a
 * generic hexadecimal text for each code, then the labels of a short list laid over it. Later
 * calls only index the table, which does not change once built, so the pointers handed out keep
 * their text.
 */
#include "InputPlugin.h"
#include <cstdio>
#include <string>

namespace {

struct NamedKey {
    u32 key;
    const char* name;
};

// Labels of the keys of a PC keyboard by DirectInput scan code, and of the mouse buttons.
const NamedKey kNamedKeys[] = {
    {0x01, "Esc"}, {0x02, "1"}, {0x03, "2"}, {0x04, "3"}, {0x05, "4"}, {0x06, "5"}, {0x07, "6"},
    {0x08, "7"}, {0x09, "8"}, {0x0A, "9"}, {0x0B, "0"}, {0x0C, "-"}, {0x0D, "="}, {0x0E, "Backspace"},
    {0x0F, "Tab"}, {0x10, "Q"}, {0x11, "W"}, {0x12, "E"}, {0x13, "R"}, {0x14, "T"}, {0x15, "Y"},
    {0x16, "U"}, {0x17, "I"}, {0x18, "O"}, {0x19, "P"}, {0x1A, "["}, {0x1B, "]"}, {0x1C, "Enter"},
    {0x1D, "Left Ctrl"}, {0x1E, "A"}, {0x1F, "S"}, {0x20, "D"}, {0x21, "F"}, {0x22, "G"}, {0x23, "H"},
    {0x24, "J"}, {0x25, "K"}, {0x26, "L"}, {0x27, ";"}, {0x28, "'"}, {0x29, "`"}, {0x2A, "Left Shift"},
    {0x2B, "\\"}, {0x2C, "Z"}, {0x2D, "X"}, {0x2E, "C"}, {0x2F, "V"}, {0x30, "B"}, {0x31, "N"},
    {0x32, "M"}, {0x33, ","}, {0x34, "."}, {0x35, "/"}, {0x36, "Right Shift"}, {0x37, "Num *"},
    {0x38, "Left Alt"}, {0x39, "Space"}, {0x3A, "Caps Lock"}, {0x3B, "F1"}, {0x3C, "F2"}, {0x3D, "F3"},
    {0x3E, "F4"}, {0x3F, "F5"}, {0x40, "F6"}, {0x41, "F7"}, {0x42, "F8"}, {0x43, "F9"}, {0x44, "F10"},
    {0x45, "Num Lock"}, {0x46, "Scroll Lock"}, {0x47, "Num 7"}, {0x48, "Num 8"}, {0x49, "Num 9"},
    {0x4A, "Num -"}, {0x4B, "Num 4"}, {0x4C, "Num 5"}, {0x4D, "Num 6"}, {0x4E, "Num +"}, {0x4F, "Num 1"},
    {0x50, "Num 2"}, {0x51, "Num 3"}, {0x52, "Num 0"}, {0x53, "Num ."}, {0x56, "<>"}, {0x57, "F11"},
    {0x58, "F12"}, {0x9C, "Num Enter"}, {0x9D, "Right Ctrl"}, {0xB5, "Num /"}, {0xB7, "Print"},
    {0xB8, "Right Alt"}, {0xC5, "Pause"}, {0xC7, "Home"}, {0xC8, "Up"}, {0xC9, "Page Up"},
    {0xCB, "Left"}, {0xCD, "Right"}, {0xCF, "End"}, {0xD0, "Down"}, {0xD1, "Page Down"},
    {0xD2, "Insert"}, {0xD3, "Delete"}, {kKeyMouseLeft, "Left Mouse"}, {kKeyMouseRight, "Right Mouse"},
    {0xDB, "Left Windows"}, {0xDC, "Right Windows"}, {0xDD, "Menu"},
};

struct KeyNameTable {
    KeyNameTable() {
        // This pass has to come first, because the labels below overwrite its texts. Codes stay
        // under 256 and need two digits, so 0x5A gives "Key 0x5A", eight characters and the
        // terminating zero, well within text.
        for (u32 key = 0; key < kKeyCodeCount; ++key) {
            char text[16];
            std::snprintf(text, sizeof text, "Key 0x%02X", key);
            names[key] = text;
        }
        // A label's code is used as an index without a check, so new rows need codes below
        // kKeyCodeCount.
        for (const NamedKey& named : kNamedKeys) names[named.key] = named.name;
    }
    std::string names[kKeyCodeCount];
};

} // namespace

const char* KeyName(u32 key) {
    static const KeyNameTable table;
    // Codes from 256 up lie past the array and are answered before it is indexed.
    if (key >= kKeyCodeCount) return "";
    return table.names[key].c_str();
}
