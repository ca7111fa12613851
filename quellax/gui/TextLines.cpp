/*
 * Splits a text by repeatedly taking one line off the front of rest, which holds what is not yet
 * output. The inner loop scans for the line's end and the outer loop starts the next one. An empty
 * text gives one empty line.
 */
#include "TextLines.h"
#include "quellax/core/IFont.h"
#include <algorithm>

void BreakTextLines(IFont& font, const std::string& text, int width, const TextLineRules& rules,
                    std::vector<std::string>& lines) {
    lines.clear();
    std::string rest = text;
    while (true) {
        size_t i = 0;
        while (true) {
            if (i >= rest.size()) {
                lines.push_back(rest);
                return;
            }
            const unsigned char c = static_cast<unsigned char>(rest[i]);
            if (rules.dropControls && c < 32 && c != '\n') {
                rest.erase(i, 1);
                continue;
            }
            // Line ends are tested before the width, so a break right after a prefix that has just
            // reached the width still ends that line whole.
            if (c == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
                lines.push_back(rest.substr(0, i));
                rest.erase(0, i + 2);
                break;
            }
            if (c == '\n') {
                lines.push_back(rest.substr(0, i));
                rest.erase(0, i + 1);
                break;
            }
            // The prefix excludes character i. With 10-pixel letters and width 35, "ab cdef" stops
            // at i = 4, and the blank at 2 gives "ab" and "cdef".
            if (!rules.breakAtWidth || font.GetTextWidth(rest.substr(0, i)) < width) {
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
                lines.push_back(rest.substr(0, blank));
                rest.erase(0, blank + 1);
            } else {
                // At least one character, so a width the empty prefix already reaches
                // still ends the text.
                const size_t cut = std::max<size_t>(i, 1);
                lines.push_back(rest.substr(0, cut));
                rest.erase(0, cut);
            }
            break;
        }
        if (rest.empty()) return;
    }
}
