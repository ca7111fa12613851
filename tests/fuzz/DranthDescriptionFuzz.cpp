// Dranth description texts (map and XML part): the input is the joined text of a
// description. Its terrain heights are made from it (with the generator pinned), it is
// parsed as Dranth 9 and as another Dranth, and every object it placed is asked for the
// ground under it, as the game would. Every hulk must lie on the map and carry a module
// whose colours are stored colours. Each hulk's module is then fitted to a rover, switched
// on and run for a step, as it would be once the robot had brought it back.
#include "Dranth.h"
#include "FuzzSupport.h"
#include "GameRand.h"
#include "Hulk.h"
#include "Module.h"
#include "Rover.h"
#include "WorldStep.h"
#include <string>

namespace {

int Flat() { return 3; }

void Check(const CDranth& dranth) {
    u32 hulks = 0;
    for (const CGameObject* object : dranth.objects) {
        CVector3 position;
        object->GetPosition(position);
        dranth.GetGroundNormal(position);
        if (object->kind != kKindHulk) continue;
        ++hulks;
        const CHulk* hulk = static_cast<const CHulk*>(object);
        if (hulk->id > 7) FuzzFailure("a hulk id outside 0 to 7");
        if (!(position.x > 0 && position.x < kDranthColumns * kDranthCellSize && position.y > 0 &&
              position.y < kDranthRows * kDranthCellSize))
            FuzzFailure("a hulk off the map");
        if (!IsStoredColour(hulk->module.colour) || !IsStoredColour(hulk->module.originColour))
            FuzzFailure("a module colour that no save game could hold");
    }
    if (hulks > static_cast<u32>(kDranthColumns * kDranthRows)) FuzzFailure("more hulks than map cells");
}

// The module's values reach the rover's shields, energy and cockpit gauges.
void FitModules(CDranth& dranth) {
    for (const CGameObject* object : dranth.objects) {
        if (object->kind != kKindHulk) continue;
        CRover rover;
        rover.InstallModule(static_cast<const CHulk*>(object)->module, 0);
        rover.ActivateModule(0);
        rover.ResetShields();
        rover.Update(&dranth, kWorldStep);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    SetGameRandSource(&Flat);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (u32 number : {9u, 5u}) {
        CDranth dranth;
        dranth.number = number;
        dranth.BuildHeightGrid(text);
        dranth.Parse(text);
        Check(dranth);
        FitModules(dranth);
        CVector3 hit;
        dranth.RayCast(dranth.startPoint + CVector3(0, 0, 50), dranth.startPoint + CVector3(300, -200, -60), &hit,
                       nullptr);
        dranth.ClearObjects();
    }
    return 0;
}
