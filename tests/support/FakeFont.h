#pragma once
// A fixed-width font for layout tests: every letter is the same width, with no spacing
// between letters, and every text has the same height.
#include "quellax/core/IFont.h"

class FakeFont : public IFont {
public:
    explicit FakeFont(int letterWidth = 10, int height = 16) : letterWidth(letterWidth), height(height) {}
    int GetTextWidth(const std::string& text) override {
        ++measurements;
        return letterWidth * static_cast<int>(text.size());
    }
    int GetTextHeight(const std::string& text) override { return height; }
    int GetLetterSpacing() override { return 0; }

    int letterWidth;
    int height;
    int measurements = 0;
};
