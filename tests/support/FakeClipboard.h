#pragma once
// A clipboard for the text field's tests: holds one text, can be told to refuse copies or
// pastes, and counts what reached it. Put in place for the life of the object.
#include "quellax/gui/Clipboard.h"

class FakeClipboard : public IClipboard {
public:
    FakeClipboard() : previous_(ReplaceClipboard(this)) {}
    ~FakeClipboard() override { ReplaceClipboard(previous_); }

    bool CopyText(const std::string& copied) override {
        ++copies;
        if (refuseCopy) return false;
        text = copied;
        holdsText = true;
        return true;
    }
    bool PasteText(std::string& pasted) override {
        if (!holdsText) return false;
        pasted = text;
        return true;
    }

    std::string text;
    bool holdsText = false;
    bool refuseCopy = false;
    int copies = 0;

private:
    IClipboard* previous_;
};
