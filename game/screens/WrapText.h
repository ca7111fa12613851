#pragma once
// The screens' story texts broken into lines no wider than a box, for the intro's story and
// the finale's congratulation. Unlike a caption, every byte but the line ends is kept for
// the font to measure. On return the box holds the block of lines: right = left + the
// widest line, bottom = top + the font's line height times the number of lines.
#include "quellax/core/WindowTypes.h"
#include <string>
#include <vector>

class IFont;

void WrapText(IFont* font, const std::string& text, RECT& box, std::vector<std::string>& lines);
