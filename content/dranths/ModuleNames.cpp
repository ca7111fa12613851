/*
 * Constant spellings whose order carries the numbering, so moving an entry gives its number
 * another name.
 */
#include "ModuleNames.h"

namespace ModuleNames {

// Type t sits at index t - 1: "Laser" is 1, "Base" 16.
const char* const kTypes[16] = {"Laser", "Shield", "Generator", "Battery", "Radar",   "ECM",    "Movement", "Bomb",
                                "Frog",  "Mapper", "Freezer",   "Turner",  "Walkman", "Aim",    "Defender", "Base"};

// Origin 0 is at index 0, but origin 2 at index 1, as 1 has no entry.
const char* const kOrigins[24] = {"Unknown", "Hubschrauber", "Monster", "Doppelpfeil", "W\xFCrfel5", "Haken",
                                  "NF",      "Prozent",      "Fussili", "Sanduhr",     "Shield",    "Ancients",
                                  "Baum",    "IOI",          "X",       "Key",         "Auto",      "Blatt",
                                  "IXI",     "Dreizack",     "2Striche", "Uhr",        "Elefant",   "Dreiecken"};

const char* const kColours[7] = {"Red", "Orange", "Yellow", "Green", "Blue", "Purple", "Brown"};

} // namespace ModuleNames
