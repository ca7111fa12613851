// Without a platform table: the classic grey scheme, so components look as on a
// default Windows desktop.
#include "quellax/gui/SystemColours.h"

u32 PlatformSystemColour(int index) {
    static const u32 table[31] = {
        0xC8D0D4, 0x984E3A, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000,
        0x000000, 0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4,
        0x808080, 0x808080, 0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000,
        0xE1FFFF, 0xB5B5B5, 0x800000, 0xF0CAA6, 0xC0C0C0, 0xD8D8D8, 0xC8D0D4,
    };
    return index >= 0 && index < 31 ? table[index] : 0;
}
