#pragma once
// Display texts with numbered fields: "Page %1%/11", "Volume %01:3%%%".
//
// A field between two '%' holds an optional pad character, the argument index from 1,
// then optionally ":" width and ":" precision, and an 'x' anywhere for upper-case
// hexadecimal. "%%" is a percent sign. A field whose index has no argument gives nothing;
// a field still open at the end of the format is dropped. A pad character pads in front,
// without one blanks are added behind; a negative width also cuts a longer text to its
// last characters. The precision has no effect on the integers this formatter holds.
//
//     std::string text = AddInt(MakeFormatter("Volume %01:3%%%"), volume).Str();
#include "Types.h"
#include <string>
#include <vector>

class CTextFormatter {
public:
    explicit CTextFormatter(const std::string& format);

    // The expanded text; the formatter stays as it is.
    std::string Str() const;

    // Arguments are kept as their decimal texts, numbered in the order they were added.
    void AddArgument(const std::string& text) { arguments_.push_back(text); }
    const std::vector<std::string>& GetArguments() const { return arguments_; }

private:
    std::string ExpandField(const std::string& field) const;

    std::string format_;
    std::vector<std::string> arguments_;
};

CTextFormatter MakeFormatter(const std::string& format);
// Copies of the formatter with one more argument, so that calls chain.
CTextFormatter AddUnsigned(CTextFormatter formatter, u32 value);
CTextFormatter AddInt(CTextFormatter formatter, s32 value);
