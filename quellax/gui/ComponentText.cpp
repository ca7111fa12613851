// Caption layout of a component: breaking text into lines and placing a line.
#include "Component.h"
#include "TextLines.h"
#include "quellax/core/IFont.h"
#include <algorithm>

// Breaks a caption into lines and works out where a piece of text starts inside a rectangle. Both
// wrapping entry points share WrapLines and differ only in whether lines also break at the box
// width; RewrapCaption uses the first to refresh the stored caption lines. Without a font,
// wrapping leaves no lines and placement falls back to the area's top left corner.
void CComponent::WrapText(const std::string& text, RECT& box, Lines& lines, bool measure) const {
    WrapLines(text, box, lines, measure, true);
}

void CComponent::WrapTextVariant(const std::string& text, RECT& box, Lines& lines, bool measure) const {
    WrapLines(text, box, lines, measure, false);
}

void CComponent::WrapLines(const std::string& text, RECT& box, Lines& lines, bool measure, bool breakAtWidth) const {
    lines.clear();
    if (!font_) return;
    TextLineRules rules;
    rules.breakAtWidth = breakAtWidth;
    rules.dropControls = true;
    BreakTextLines(*font_, text, box.right - box.left, rules, lines);
    if (!measure) return;
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, font_->GetTextWidth(line));
    // The box gave the width for breaking and now takes the measured size, with its corner moved
    // to 0, 0. Three lines of height 12, the widest 80, give {0, 0, 80, 36}.
    box = RECT{0, 0, widest, font_->GetTextHeight("") * static_cast<int>(lines.size())};
}

POINT CComponent::LayoutCaption(const std::string& text, u32 alignment, const RECT* rect) const {
    RECT client;
    GetClientRect(client);
    const RECT area = rect ? *rect : client;
    POINT at = {area.left, area.top};
    if (!font_) return at;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const u32 vertical = alignment & (ALIGN_TOP | ALIGN_BOTTOM);
    // Both bits together mean centred: text 12 high in an area 40 high starts 14 below its top.
    if (vertical == (ALIGN_TOP | ALIGN_BOTTOM))
        at.y = area.top + (height - font_->GetTextHeight(text)) / 2;
    else if (vertical == ALIGN_BOTTOM)
        at.y = area.top + height - font_->GetTextHeight(text);
    const u32 horizontal = alignment & (ALIGN_LEFT | ALIGN_RIGHT);
    if (horizontal == (ALIGN_LEFT | ALIGN_RIGHT))
        at.x = area.left + (width - font_->GetTextWidth(text)) / 2;
    else if (horizontal == ALIGN_RIGHT)
        at.x = area.left + width - font_->GetTextWidth(text);
    return at;
}

void CComponent::RewrapCaption() {
    RECT box = clientRect_;
    WrapText(caption_, box, captionLines_, false);
}
