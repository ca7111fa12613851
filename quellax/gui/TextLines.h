#pragma once
// Breaking a text into display lines for a font: lines end at line feeds and at the two
// characters backslash and n; with a width, a line whose prefix reaches it breaks at its
// last blank (never at its first character), or is cut hard where no blank stands. Every
// line takes at least one character, so the text always comes to an end, however narrow
// the width. No empty last line follows a final break.
#include <string>
#include <vector>

class IFont;

struct TextLineRules {
    // Break lines at the width (false: only at line ends).
    bool breakAtWidth = true;
    // Control characters other than the line feed are dropped (captions), or kept as
    // ordinary characters the font measures (the screens' story texts).
    bool dropControls = false;
};

void BreakTextLines(IFont& font, const std::string& text, int width, const TextLineRules& rules,
                    std::vector<std::string>& lines);
