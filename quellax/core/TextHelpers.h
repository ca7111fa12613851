#pragma once
// Small helpers for file names and numbers in text, shared by the whole program.
#include "PrintfFormat.h"
#include "Types.h"
#include <string>


// The program's directory followed by the printf-formatted name ("data\\config.var",
// "shot%d.tga"). The answer points into a static buffer that the next call overwrites.
// A name of 3000 characters or more, or a path of 260 or more, gives an empty path rather
// than a cut one. Text from outside (asset attributes, typed names) goes in as an
// argument: MakeAppPath("%s", name), never as the format.
const char* MakeAppPath(const char* format, ...) QUELLAX_PRINTF(1, 2);
// printf-formatted text in a static 3000-character buffer, overwritten by the next call;
// a longer text is cut at 2999 characters.
const char* FormatString(const char* format, ...) QUELLAX_PRINTF(1, 2);

// The directory MakeAppPath uses for a program at modulePath: everything up to the last
// backslash, less a final build-output folder whose name ends in RELEASE and then one
// ending in DEBUG (any letter case).
std::string AppDirFromModulePath(const std::string& modulePath);

// The text before / after the last occurrence of c; the whole text without one.
std::string TextBefore(const std::string& text, char c);
std::string TextAfter(const std::string& text, char c);
// The text before its last '.', the whole text without one.
std::string StripExtension(const std::string& text);
// first + separator + second; no separator after an empty first text or one that already
// ends with it.
std::string JoinPath(const std::string& first, const std::string& second, char separator);

// The text without the spaces (only ' ') at its start and end.
std::string TrimSpaces(const std::string& text);

// Reads a number such as "3.25", "-1.5" or "2e3". Blanks are skipped, any '-' but one
// right after the 'e' flips the sign, and any other character ('+' too) ends the text.
f64 ParseFloat(const char* text);

// Reads an integer in radix 10 or 16; "0x" (lower-case x) or "#" in front means
// hexadecimal. Each character shifts or multiplies the value before it is looked at, so
// the character that ends a number leaves one extra factor: "12 " reads as 120 and
// "0x1F;" as 496. Stored texts rely on this reading; keep it. Callers keep the low 32 bits.
s64 StringToInt(const char* text, u32 radix);
