// The Win32 clipboard's CF_TEXT.
#include "quellax/gui/Clipboard.h"
#include <windows.h>
#include <cstring>

namespace {

// A clipboard opened without a window has no owner once emptied, and Windows may then
// refuse SetClipboardData: the process keeps a hidden message-only window to own it.
HWND OwnerWindow() {
    static HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleA(nullptr), nullptr);
    return window;
}

class SystemClipboard : public IClipboard {
public:
    bool CopyText(const std::string& text) override {
        if (!OpenClipboard(OwnerWindow())) return false;
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
        if (!block) {
            CloseClipboard();
            return false;
        }
        char* bytes = static_cast<char*>(GlobalLock(block));
        if (!bytes) {
            GlobalFree(block);
            CloseClipboard();
            return false;
        }
        std::memcpy(bytes, text.c_str(), text.size() + 1);
        GlobalUnlock(block);
        // The clipboard owns the block only once it took it.
        const bool stored = SetClipboardData(CF_TEXT, block) != nullptr;
        if (!stored) GlobalFree(block);
        CloseClipboard();
        return stored;
    }

    bool PasteText(std::string& text) override {
        if (!IsClipboardFormatAvailable(CF_TEXT) || !OpenClipboard(OwnerWindow())) return false;
        HANDLE data = GetClipboardData(CF_TEXT);
        const char* bytes = data ? static_cast<const char*>(GlobalLock(data)) : nullptr;
        bool read = false;
        if (bytes) {
            // Another process filled the block: its terminating zero is not trusted, the
            // block's own size bounds the text.
            const SIZE_T size = GlobalSize(data);
            const void* end = std::memchr(bytes, 0, size);
            text.assign(bytes, end ? static_cast<const char*>(end) - bytes : size);
            read = true;
        }
        if (data) GlobalUnlock(data);
        CloseClipboard();
        return read;
    }
};

} // namespace

IClipboard* PlatformClipboard() {
    static SystemClipboard clipboard;
    return &clipboard;
}
