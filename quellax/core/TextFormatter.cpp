/*
 * Collects arguments as texts and expands the numbered fields when Str is called. Str splits the
 * format at its '%' signs; ExpandField parses one field, picks the argument and applies
 * hexadecimal, padding and cutting in that order.
 */
#include "TextFormatter.h"
#include "TextHelpers.h"

CTextFormatter::CTextFormatter(const std::string& format) : format_(format) {}

CTextFormatter MakeFormatter(const std::string& format) { return CTextFormatter(format); }

CTextFormatter AddUnsigned(CTextFormatter formatter, u32 value) {
    formatter.AddArgument(std::to_string(value));
    return formatter;
}

CTextFormatter AddInt(CTextFormatter formatter, s32 value) {
    formatter.AddArgument(std::to_string(value));
    return formatter;
}

std::string CTextFormatter::Str() const {
    std::string result, field;
    bool inField = false;
    for (char c : format_) {
        if (!inField) {
            if (c == '%') {
                inField = true;
                field.clear();
            } else {
                result += c;
            }
        } else if (c != '%') {
            field += c;
        } else {
            // "Volume %01:3%%%" with the argument 7 gives the field "01:3", which becomes "007",
            // and then an empty field, which becomes "%": "Volume 007%".
            result += field.empty() ? std::string("%") : ExpandField(field);
            inField = false;
        }
    }
    return result;
}

std::string CTextFormatter::ExpandField(const std::string& field) const {
    // Up to three numbers: index, width, precision.
    s32 numbers[3] = {0, 0, 0};
    u32 stored = 0;
    s32 number = 0;
    bool negative = false, hex = false;
    char pad = '\0';
    // Format texts are the program's own; a runaway digit string stops growing.
    auto addDigit = [&](s32 digit) {
        // Numbers stay at or below 999999999, so they and their negatives fit in an s32.
        if (number < 100000000) number = number * 10 + digit;
    };
    auto finish = [&] {
        if (stored < 3) numbers[stored++] = negative ? -number : number;
        number = 0;
        negative = false;
    };
    for (size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        // Only the first character can be a pad: in "01:3" the 0 pads, in "10" it belongs to index
        // 10. The digits 1 to 9, '-', ':' and 'x' keep their own meaning even in front.
        if (c >= '1' && c <= '9')
            addDigit(c - '0');
        else if (c == '0' && i == 0)
            pad = '0';
        else if (c == '0')
            addDigit(0);
        else if (c == '-')
            negative = true;
        else if (c == ':')
            finish();
        else if (c == 'x')
            hex = true;
        else if (i == 0)
            pad = c;
    }
    // The last number has no ':' behind it to store it.
    finish();

    s32 index = numbers[0], width = numbers[1];
    if (index < 1 || static_cast<size_t>(index) > arguments_.size()) return std::string();
    std::string text = arguments_[static_cast<size_t>(index) - 1];
    bool cut = width < 0;
    if (cut) width = -width;

    if (hex) {
        static const char digits[] = "0123456789ABCDEF";
        u64 value = static_cast<u64>(StringToInt(text.c_str(), 10));
        u32 count = width > 0 && width < 16 ? static_cast<u32>(width) : 16;
        // The width also limits the digits: -1 gives FFFFFFFF with width 8 and 16 digits without a
        // width. At 16 the mask is left out, as shifting a 64-bit value by 64 is undefined.
        if (count < 16) value &= (u64(1) << (4 * count)) - 1;
        text.clear();
        // Runs at least once, so that 0 gives "0" and not an empty text.
        do {
            text.insert(text.begin(), digits[value & 15]);
            value >>= 4;
        } while (value);
    }

    size_t wanted = static_cast<size_t>(width);
    if (width > 0 && text.size() < wanted) {
        size_t missing = wanted - text.size();
        // Zeros go behind a minus sign: -5 in width 4 becomes "-005", while other pads go in front
        // of it.
        if (!pad)
            text.append(missing, ' ');
        else if (pad == '0' && !text.empty() && text[0] == '-')
            text.insert(1, missing, '0');
        else
            text.insert(0, missing, pad);
    }
    // Width -3 keeps "345" of "12345".
    if (cut && text.size() > wanted) text.erase(0, text.size() - wanted);
    return text;
}
