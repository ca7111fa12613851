#pragma once
// The module record: the unit of equipment that hulks carry, the loot robot brings home,
// the rover runs in its slots and the ship stores, analyses and sells. A plain value,
// copied freely between owners; what a module does is the business of its owner.
#include "WorldTypes.h"
#include <string>

class CCockpitScreen;
class CStream;

class CModule {
public:
    // No module: type 0, origin 0, both colours -1, inactive, every rating 0.
    CModule() = default;
    CModule(const CModule& other) = default;
    CModule& operator=(const CModule& other) = default;

    // Copies every field, the active flag and the screen link included.
    void Assign(const CModule& other) { *this = other; }

    // Nine 32-bit values: type, origin, colour, origin colour, Power, Efficiency, Value,
    // hulk ID and active (any value but 0 counts as active). The screen link is not
    // touched. A record whose colour or origin colour lies outside -1 to 6 is refused: the
    // nine values are still consumed, this record stays as it was and the answer is false.
    bool Load(CStream* stream);
    // The same nine values, active as 1 or 0. Always true.
    bool Save(CStream* stream) const;

    bool IsEmpty() const { return type == kModuleNone; }

    u32 type = kModuleNone;    // ModuleType
    u32 origin = kOriginUnknown; // ModuleOrigin
    s32 colour = kColourNone;  // ModuleColour
    s32 originColour = kColourNone;
    // The cockpit screen the module shows while active in a rover slot; never saved.
    CCockpitScreen* screen = nullptr;
    bool active = false;
    u32 power = 0;
    u32 efficiency = 0;
    u32 value = 0; // kilo credits when sold
    // The description's hulk ID (0 to 7) the module came from; 0 for any other module.
    u32 hulkId = 0;
};

// Level-file names to values, compared exactly. Each answers false for a name that is not
// in its table and leaves value alone. Type 17 and origin 1 have no name.
bool ModuleTypeFromName(const std::string& name, u32& value);
bool ModuleOriginFromName(const std::string& name, u32& value);
bool ModuleColourFromName(const std::string& name, s32& value);
// The same tables the other way: the name a description gives the value, empty for a value
// without a name (type 0 and 17, origin 1, colour -1) or outside the table.
const char* ModuleTypeName(u32 value);
const char* ModuleOriginName(u32 value);
const char* ModuleColourName(s32 value);

// Whether a stored colour is one the world knows: -1 (none) or 0 to 6.
inline bool IsStoredColour(s32 colour) { return colour >= kColourNone && colour < kColourCount; }
