// The names the Dranth descriptions use for module types, origins and colours.
#include "Module.h"

namespace {

// Index = value; an empty entry has no name.
const char* const kTypeNames[] = {"",       "Laser",   "Shield",  "Generator", "Battery", "Radar",
                                  "ECM",    "Movement", "Bomb",   "Frog",      "Mapper",  "Freezer",
                                  "Turner", "Walkman", "Aim",     "Defender",  "Base"};
// Origin 5 carries u-umlaut as the single byte 0xFC of the files' 8-bit text.
const char* const kOriginNames[] = {"Unknown", "",         "Hubschrauber", "Monster", "Doppelpfeil",
                                    "W\xFCrfel" "5",       "Haken",        "NF",      "Prozent",
                                    "Fussili", "Sanduhr",  "Shield",       "Ancients", "Baum",
                                    "IOI",     "X",        "Key",          "Auto",    "Blatt",
                                    "IXI",     "Dreizack", "2Striche",     "Uhr",     "Elefant",
                                    "Dreiecken"};
// The position is the stored value, from Red = 0 to Brown = 6, so reordering the list changes what
// a colour name means.
const char* const kColourNames[] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Brown"};

// The array comes by reference so that N is its true length; the tables have no end marker.
template <std::size_t N>
int FindName(const char* const (&names)[N], const std::string& name) {
    // Without this an empty name would match the empty entries and be taken for type 0 or origin
    // 1.
    if (name.empty()) return -1;
    // The comparison is exact, including case: "Blue" is found at 4, "blue" is not found.
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) return static_cast<int>(i);
    return -1;
}

template <std::size_t N>
const char* NameOf(const char* const (&names)[N], s64 value) {
    // As s64, both u32 and s32 values arrive unchanged, so -1 and 0xFFFFFFFF each fall outside the
    // table and give an empty string.
    return value >= 0 && value < static_cast<s64>(N) ? names[value] : "";
}

} // namespace

// An unknown name leaves value as it was, so the caller must look at the result first.
bool ModuleTypeFromName(const std::string& name, u32& value) {
    int found = FindName(kTypeNames, name);
    if (found < 0) return false;
    value = static_cast<u32>(found);
    return true;
}

// Origin 1 cannot be reached by name, since its entry is empty; "Hubschrauber" gives 2.
bool ModuleOriginFromName(const std::string& name, u32& value) {
    int found = FindName(kOriginNames, name);
    if (found < 0) return false;
    value = static_cast<u32>(found);
    return true;
}

bool ModuleColourFromName(const std::string& name, s32& value) {
    int found = FindName(kColourNames, name);
    if (found < 0) return false;
    value = found;
    return true;
}

// Type 17 lies past the end of the names and gives an empty string. The result points to static
// text and must not be freed.
const char* ModuleTypeName(u32 value) { return NameOf(kTypeNames, value); }
const char* ModuleOriginName(u32 value) { return NameOf(kOriginNames, value); }
const char* ModuleColourName(s32 value) { return NameOf(kColourNames, value); }
