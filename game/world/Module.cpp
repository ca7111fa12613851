/*
 * Moves a module to and from a stream as nine 32-bit values without names or tags, so Load and
 * Save must keep the same order.
 */
#include "Module.h"
#include "quellax/core/Stream.h"

bool CModule::Load(CStream* stream) {
    s32 values[9];
    for (s32& v : values) v = stream->ReadS32();
    // Both colours are checked before the first assignment; a later check could leave the record
    // half loaded.
    if (!IsStoredColour(values[2]) || !IsStoredColour(values[3])) return false;
    type = static_cast<u32>(values[0]);
    origin = static_cast<u32>(values[1]);
    colour = values[2];
    originColour = values[3];
    power = static_cast<u32>(values[4]);
    efficiency = static_cast<u32>(values[5]);
    value = static_cast<u32>(values[6]);
    hulkId = static_cast<u32>(values[7]);
    active = values[8] != 0;
    return true;
}

bool CModule::Save(CStream* stream) const {
    stream->WriteU32(type);
    stream->WriteU32(origin);
    // The cast keeps the bits, so a colour of -1 is written as 0xFFFFFFFF.
    stream->WriteU32(static_cast<u32>(colour));
    stream->WriteU32(static_cast<u32>(originColour));
    stream->WriteU32(power);
    stream->WriteU32(efficiency);
    stream->WriteU32(value);
    stream->WriteU32(hulkId);
    stream->WriteU32(active ? 1 : 0);
    return true;
}
