#pragma once
// Text measurement of the renderer's fonts. The renderer creates, lists and deletes its
// fonts; other code only measures text through this interface and draws it through the
// renderer's DrawText operations.
#include <string>

class IFont {
public:
    // The bodies of the interface itself answer 0.
    virtual int GetTextWidth(const std::string& text) { return 0; }
    virtual int GetTextHeight(const std::string& text) { return 0; }
    // Pixels between letters; added by code that lays out text itself.
    virtual int GetLetterSpacing() { return 0; }
    virtual ~IFont() = default;
};
