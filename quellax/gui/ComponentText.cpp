// Caption layout of a component: breaking text into lines and placing a line.
#include "Component.h"
#include "quellax/core/IFont.h"
#include <algorithm>

void CComponent::WrapText(const std::string& text, RECT& box, Lines& lines, bool measure) const {
    WrapLines(text, box, lines, measure, true);
}

void CComponent::WrapTextVariant(const std::string& text, RECT& box, Lines& lines, bool measure) const {
    WrapLines(text, box, lines, measure, false);
}

void CComponent::WrapLines(const std::string& text, RECT& box, Lines& lines, bool measure, bool breakAtWidth) const {
    lines.clear();
    if (!font_) return;
    const int boxWidth = box.right - box.left;
    int widest = 0;
    auto append = [&](const std::string& line) {
        lines.push_back(line);
        if (measure) widest = std::max(widest, font_->GetTextWidth(line));
    };
    std::string rest = text;
    while (true) {
        size_t i = 0;
        bool lastLine = false;
        while (true) {
            if (i >= rest.size()) {
                append(rest);
                lastLine = true;
                break;
            }
            const unsigned char c = static_cast<unsigned char>(rest[i]);
            if (c < 32 && c != '\n') {
                rest.erase(i, 1);
                continue;
            }
            if (c == '\n') {
                append(rest.substr(0, i));
                rest.erase(0, i + 1);
                break;
            }
            if (c == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                append(rest.substr(0, i));
                rest.erase(0, i + 2);
                break;
            }
            if (!breakAtWidth || font_->GetTextWidth(rest.substr(0, i)) < boxWidth) {
                ++i;
                continue;
            }
            size_t blank = 0;
            for (size_t j = i; j-- > 1;)
                if (rest[j] == ' ') {
                    blank = j;
                    break;
                }
            if (blank) {
                append(rest.substr(0, blank));
                rest.erase(0, blank + 1);
            } else {
                // Every line takes at least one character, so a box of width 0 or less
                // still ends the text.
                const size_t cut = std::max<size_t>(i, 1);
                append(rest.substr(0, cut));
                rest.erase(0, cut);
            }
            break;
        }
        if (lastLine || rest.empty()) break;
    }
    if (measure) box = RECT{0, 0, widest, font_->GetTextHeight("") * static_cast<int>(lines.size())};
}

POINT CComponent::LayoutCaption(const std::string& text, u32 alignment, const RECT* rect) const {
    RECT client;
    GetClientRect(client);
    const RECT area = rect ? *rect : client;
    POINT at = {area.left, area.top};
    if (!font_) return at;
    const int width = area.right - area.left, height = area.bottom - area.top;
    const u32 vertical = alignment & (ALIGN_TOP | ALIGN_BOTTOM);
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
