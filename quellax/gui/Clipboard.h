#pragma once
// The system clipboard's text, behind a narrow seam: Win32's clipboard on Windows (text
// in the ANSI code page), a clipboard of the process's own on the host. Tests put one of
// their own in place to make the clipboard fail.
#include <string>

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // Replaces the clipboard's content with the text; false when nothing was stored.
    virtual bool CopyText(const std::string& text) = 0;
    // The clipboard's text; false (text untouched) when it holds none or cannot be read.
    virtual bool PasteText(std::string& text) = 0;
};

// The platform's clipboard, one per process.
IClipboard* PlatformClipboard();
// The clipboard the text fields use: the platform's unless another was put in place.
IClipboard* CurrentClipboard();
// Puts a clipboard in place (null: the platform's again) and answers the one it replaces.
IClipboard* ReplaceClipboard(IClipboard* clipboard);
