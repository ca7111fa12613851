// The Dranth chunk of a save game: the hulks that are gone, by the hulk ID of their
// module, and where the rover lifted off.
#include "Dranth.h"
#include "Hulk.h"
#include "SaveGameRecords.h"
#include "quellax/core/Chunk.h"
#include "quellax/core/MemoryStream.h"
#include <set>

// Only removes hulks, so the objects must already be parsed from the description. A failed read
// returns before anything has changed.
bool CDranth::Load(CStream* stream) {
    DranthSaveRecord record;
    if (!stream || !ReadDranthSaveRecord(*stream, record)) return false;
    for (u32 id : record.goneIds)
        for (auto it = objects.begin(); it != objects.end(); ++it) {
            // Each saved ID removes at most the first hulk that carries it; an ID without a hulk
            // is passed over.
            if (!(*it)->Is(kKindHulk) || static_cast<CHulk*>(*it)->module.hulkId != id) continue;
            delete *it;
            objects.erase(it);
            // The erased iterator is no longer valid, so the walk must stop here.
            break;
        }
    savedPosition = record.position;
    savedHeading = record.heading;
    return true;
}

bool CDranth::Save(CStream* stream) {
    if (!stream) return false;
    std::set<u32> present;
    for (CGameObject* object : objects)
        if (object->Is(kKindHulk)) present.insert(static_cast<CHulk*>(object)->module.hulkId);
    std::vector<u32> gone;
    // The map can only place hulks 0 to 7. An ID it never used is saved as gone too, which does no
    // harm: Load finds no hulk to remove.
    for (u32 id = 0; id < 8; ++id)
        if (!present.count(id)) gone.push_back(id);
    CMemoryStream payload;
    payload.Open(2);
    payload.WriteU32(static_cast<u32>(gone.size()));
    for (u32 id : gone) payload.WriteU32(id);
    payload.WriteFloat(savedPosition.x);
    payload.WriteFloat(savedPosition.y);
    payload.WriteFloat(savedPosition.z);
    payload.WriteFloat(savedHeading);
    CChunk chunk(kSaveDranthChunk);
    chunk.payload = payload.GetContents();
    return chunk.Write(*stream);
}
