#pragma once
// A fixed-width font for layout tests: every letter is the same width, every text has the
// same height, and the letter spacing that code laying out text itself adds is 0 unless
// a test sets it.
#include "quellax/core/IFont.h"

class FakeFont : public IFont {
public:
    explicit FakeFont(int letterWidth = 10, int height = 16) : letterWidth(letterWidth), height(height) {}
    int GetTextWidth(const std::string& text) override {
        ++measurements;
        return letterWidth * static_cast<int>(text.size());
    }
    int GetTextHeight(const std::string& text) override { return height; }
    int GetLetterSpacing() override { return letterSpacing; }

    int letterWidth;
    int height;
    int letterSpacing = 0;
    int measurements = 0;
};
