/*
 * Builds file paths below the program's directory, cuts texts apart and reads numbers. MakeAppPath
 * formats the name into nameBuffer, works out the directory once into directoryBuffer and joins
 * the two in resultBuffer. FormatString writes to a buffer of its own, so its result can be an
 * argument of MakeAppPath. The number readers do not depend on the locale and report no errors: a
 * text that does not start like a number gives 0.
 */
#include "TextHelpers.h"
#include "FileSystem.h"
#include "Log.h"
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

const int kNameSize = 3000;
const int kPathSize = 260;

char nameBuffer[kNameSize];
char directoryBuffer[kPathSize];
char resultBuffer[kPathSize];
bool directoryKnown = false;

char formatBuffer[kNameSize];

// vsnprintf that always terminates, also where the C library leaves a cut text open and
// answers -1; false when the text did not fit.
bool FormatInto(char* buffer, int size, const char* format, va_list args) {
    int length = std::vsnprintf(buffer, static_cast<size_t>(size), format, args);
    buffer[size - 1] = '\0';
    // vsnprintf answers the length of the whole text without its terminator, so a length equal to
    // size has already lost a character.
    return length >= 0 && length < size;
}

bool EndsWithFolder(const std::string& path, const char* folder) {
    // path ends with a backslash; compare the characters right before it.
    size_t length = std::strlen(folder);
    // Also keeps start from wrapping below zero, for an empty path too.
    if (path.size() <= length) return false;
    size_t start = path.size() - 1 - length;
    for (size_t i = 0; i < length; ++i) {
        char c = path[start + i];
        // Only the path is raised to upper case, so folder must be given in capitals.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != folder[i]) return false;
    }
    return true;
}

void DropFinalFolder(std::string& path) {
    // The path must end with a backslash, as it does after EndsWithFolder matched. That one goes
    // first, or rfind would stop at it and the folder would stay: "C:\app\Release\" becomes
    // "C:\app\" here.
    path.erase(path.size() - 1);
    std::string::size_type slash = path.rfind('\\');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
}

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

u32 HexValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<u32>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<u32>(c - 'a' + 10);
    return static_cast<u32>(c - 'A' + 10);
}

} // namespace

std::string AppDirFromModulePath(const std::string& modulePath) {
    std::string path = modulePath;
    std::string::size_type slash = path.rfind('\\');
    path.erase(slash == std::string::npos ? 0 : slash + 1);
    // The order matters: "C:\app\Debug\Release\" loses both folders, "C:\app\Release\Debug\" only
    // the last one.
    if (EndsWithFolder(path, "RELEASE")) DropFinalFolder(path);
    if (EndsWithFolder(path, "DEBUG")) DropFinalFolder(path);
    return path;
}

const char* MakeAppPath(const char* format, ...) {
    va_list args;
    va_start(args, format);
    bool fits = FormatInto(nameBuffer, kNameSize, format, args);
    va_end(args);
    if (!directoryKnown) {
        std::string directory = AppDirFromModulePath(FileSystem::ModuleFileName());
        // A directory that does not fit the buffer counts as empty, which leaves the paths
        // relative. It is worked out only once, so this holds for the later calls too.
        if (directory.size() >= static_cast<size_t>(kPathSize)) directory.clear();
        std::memcpy(directoryBuffer, directory.c_str(), directory.size() + 1);
        directoryKnown = true;
    }
    size_t directoryLength = std::strlen(directoryBuffer);
    size_t nameLength = std::strlen(nameBuffer);
    // At most 259 characters fit, as the terminator takes the last place.
    if (!fits || directoryLength + nameLength >= static_cast<size_t>(kPathSize)) {
        LogError("MakeAppPath path too long: %.80s...", nameBuffer);
        resultBuffer[0] = '\0';
        return resultBuffer;
    }
    std::memcpy(resultBuffer, directoryBuffer, directoryLength);
    std::memcpy(resultBuffer + directoryLength, nameBuffer, nameLength + 1);
    return resultBuffer;
}

const char* FormatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatInto(formatBuffer, kNameSize, format, args);
    va_end(args);
    return formatBuffer;
}

std::string TextBefore(const std::string& text, char c) {
    std::string::size_type at = text.rfind(c);
    return at == std::string::npos ? text : text.substr(0, at);
}

std::string TextAfter(const std::string& text, char c) {
    std::string::size_type at = text.rfind(c);
    return at == std::string::npos ? text : text.substr(at + 1);
}

// The last dot of the whole text counts, also one in a folder name: "maps.v2\level" gives "maps".
std::string StripExtension(const std::string& text) { return TextBefore(text, '.'); }

std::string JoinPath(const std::string& first, const std::string& second, char separator) {
    if (first.empty()) return second;
    if (first.back() == separator) return first + second;
    return first + separator + second;
}

f64 ParseFloat(const char* text) {
    f64 mantissa = 0.0, step = 0.1;
    u32 exponent = 0;
    bool negative = false, negativeExponent = false, inFraction = false, inExponent = false;
    for (const char* p = text; *p; ++p) {
        char c = *p;
        if (c == 'e' || c == 'E') {
            inExponent = true;
            // The '-' is taken here so that the sign branch below does not flip the whole number:
            // "2e-3" is 0.002.
            if (p[1] == '-') {
                negativeExponent = true;
                ++p;
            }
        } else if (c == '-') {
            negative = !negative;
        } else if (c == ' ') {
            continue;
        } else if (c == '.' && !inFraction && !inExponent) {
            inFraction = true;
        } else if (c >= '0' && c <= '9') {
            u32 digit = static_cast<u32>(c - '0');
            if (inExponent)
                exponent = exponent * 10 + digit;
            else if (inFraction) {
                // "3.25" adds 2 * 0.1 and then 5 * 0.01 to the 3. A second '.' is no longer
                // accepted and ends the number.
                mantissa += digit * step;
                step *= 0.1;
            } else
                mantissa = mantissa * 10.0 + digit;
        } else {
            break;
        }
    }
    if (inExponent) mantissa *= std::pow(10.0, negativeExponent ? -static_cast<f64>(exponent) : static_cast<f64>(exponent));
    return negative ? -mantissa : mantissa;
}

s64 StringToInt(const char* text, u32 radix) {
    size_t position = 0;
    if (text[0] == '0' && text[1] == 'x') {
        position = 2;
        radix = 16;
    } else if (text[0] == '#') {
        position = 1;
        radix = 16;
    }
    while (text[position] == ' ') ++position;
    char first = text[position];
    // Anything else in front gives 0 at once. Letters pass only in radix 16, so "#FF" reads as 255
    // and "FF" in radix 10 as 0.
    bool startsNumber = (first >= '0' && first <= '9') || first == '-' || (radix == 16 && IsHexDigit(first));
    if (!startsNumber) return 0;

    // Unsigned arithmetic: long texts wrap instead of overflowing.
    u64 value = 0;
    bool negative = false;
    // The terminator stops the loop before another factor is applied, so "12" at the end of the
    // text stays 12.
    for (size_t i = position; text[i]; ++i) {
        char c = text[i];
        if (radix == 16) {
            value <<= 4;
            if (!IsHexDigit(c)) break;
            value += HexValue(c);
        } else {
            value *= 10;
            // Only a '-' that is the very first character of the text negates. A later one is
            // passed over but still multiplies: "1-2" goes 1, 10, 102.
            if (c == '-' && i == 0)
                negative = true;
            else if (c >= '0' && c <= '9')
                value += static_cast<u64>(c - '0');
            else if (c != '-')
                break;
        }
    }
    // Two's complement negation in unsigned arithmetic, which is defined for every value.
    if (negative) value = ~value + 1;
    return static_cast<s64>(value);
}

std::string TrimSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    // A character other than a space exists here, so the second search finds one too. "  a b " has
    // first 2 and last 4, which gives the 3 characters "a b".
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
