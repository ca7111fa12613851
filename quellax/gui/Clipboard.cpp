/*
 * Chooses between the platform's clipboard and a borrowed one that must stay alive while in place.
 */
#include "Clipboard.h"

namespace {
IClipboard* replacement = nullptr;
} // namespace

IClipboard* CurrentClipboard() { return replacement ? replacement : PlatformClipboard(); }

IClipboard* ReplaceClipboard(IClipboard* clipboard) {
    IClipboard* previous = CurrentClipboard();
    replacement = clipboard;
    return previous;
}
