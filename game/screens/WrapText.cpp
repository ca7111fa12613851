#include "WrapText.h"
#include "quellax/core/IFont.h"
#include "quellax/gui/TextLines.h"
#include <algorithm>

void WrapText(IFont* font, const std::string& text, RECT& box, std::vector<std::string>& lines) {
    lines.clear();
    if (!font) {
        // Without a font nothing can be measured: the text as one line, an empty block.
        lines.push_back(text);
        box.right = box.left;
        box.bottom = box.top;
        return;
    }
    BreakTextLines(*font, text, box.right - box.left, TextLineRules(), lines);
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, font->GetTextWidth(line));
    box.right = box.left + widest;
    box.bottom = box.top + font->GetTextHeight("") * static_cast<int>(lines.size());
}
