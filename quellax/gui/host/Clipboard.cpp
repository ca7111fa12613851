// Without a system clipboard: one that lives in the process, so that cutting and pasting
// between fields works as it does on Windows.
#include "quellax/gui/Clipboard.h"

namespace {
class ProcessClipboard : public IClipboard {
public:
    bool CopyText(const std::string& text) override {
        text_ = text;
        holdsText_ = true;
        return true;
    }
    bool PasteText(std::string& text) override {
        if (!holdsText_) return false;
        text = text_;
        return true;
    }

private:
    std::string text_;
    bool holdsText_ = false;
};
} // namespace

IClipboard* PlatformClipboard() {
    static ProcessClipboard clipboard;
    return &clipboard;
}
