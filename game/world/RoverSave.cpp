// The rover's record in a save game: the six slots, the store, the score, the cargo and
// the found flags of the bonus items.
#include "Rover.h"
#include "SaveGameRecords.h"
#include "quellax/core/Stream.h"

bool CRover::Load(CStream* stream) {
    RoverSaveRecord record;
    if (!stream || !ReadRoverSaveRecord(*stream, record)) return false;
    for (u32 i = 0; i < kSlots; ++i) {
        DeactivateModule(i);
        if (!slots[i].IsEmpty()) {
            DeactivateModule(i);
            slots[i].type = kModuleNone;
            modulesChanged();
        }
        slots[i] = record.slots[i];
        slots[i].screen = nullptr;
        // Activation brings the module's effect and screen with it, and sets the flag again.
        if (slots[i].active) {
            slots[i].active = false;
            ActivateModule(i);
        }
    }
    store.insert(store.end(), record.store.begin(), record.store.end());
    score = record.score;
    cargo = record.cargo;
    cargo.screen = nullptr;
    for (u32 d = 0; d < kBonusDranths; ++d)
        for (u32 i = 0; i < kBonusItemsPerDranth; ++i) found[d][i] = record.found[d][i];
    return true;
}

bool CRover::Save(CStream* stream) {
    if (!stream) return false;
    for (const CModule& slot : slots) slot.Save(stream);
    stream->WriteU32(static_cast<u32>(store.size()));
    for (const CModule& module : store) module.Save(stream);
    stream->WriteS32(score);
    cargo.Save(stream);
    for (const auto& dranth : found)
        for (u32 flag : dranth) stream->WriteU32(flag);
    return true;
}
