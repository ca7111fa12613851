// Save games, as the load screen meets them. With QUELLAX_FUZZ_SAVE_HEADER: the header
// reader the save list uses, whose record must write and read back unchanged. Otherwise
// the whole load: a refused file leaves the game data as it was; a loaded one has a rover
// in a Dranth of its mode, saves and loads again, and then takes the cockpit's first step
// (the shields filled from its modules, one world step).
#include "FuzzSupport.h"
#include "Rover.h"
#include "SaveGameRecords.h"
#include "WorldStep.h"
#include "quellax/core/MemoryStream.h"
#include "tests/support/FakeWorldHost.h"
#include <filesystem>
#include <fstream>

namespace {

#ifdef QUELLAX_FUZZ_SAVE_HEADER
bool SameHeader(const SaveGameHeader& a, const SaveGameHeader& b) {
    return a.name == b.name && a.day == b.day && a.month == b.month && a.year == b.year && a.hour == b.hour &&
           a.minute == b.minute && a.currentDranth == b.currentDranth && a.bonusItems == b.bonusItems &&
           a.mode == b.mode && (a.elapsed == b.elapsed || (a.elapsed != a.elapsed && b.elapsed != b.elapsed));
}

void FuzzHeader(const u8* data, std::size_t size) {
    CMemoryStream stream(data, static_cast<u32>(size), 1);
    SaveGameHeader header;
    if (!ReadSaveGameHeader(stream, header)) return;
    if (header.mode >= kGameModeCount) FuzzFailure("a header of an unknown mode was read");
    CMemoryStream out;
    out.Open(2);
    WriteSaveGameHeader(out, header);
    CByteBuffer bytes = out.GetContents();
    CMemoryStream again(bytes.GetData(), bytes.GetSize(), 1);
    SaveGameHeader read;
    if (!ReadSaveGameHeader(again, read) || !SameHeader(header, read)) FuzzFailure("a header changed on its way back");
}

#else
void FuzzLoad(const u8* data, std::size_t size) {
    std::filesystem::create_directories("savegames");
    // One name in every run (each has a folder of its own): the process's number in it would
    // make the coverage that steers the fuzzer differ from run to run.
    const std::string name = "fuzz.Save";
    {
        std::ofstream file("savegames/" + name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    FakeWorldHost host;
    if (!host.game.LoadGame(name)) {
        if (host.game.rover || !host.game.dranths.empty() || host.game.elapsedTime != 0.0f)
            FuzzFailure("a refused save changed the game");
        return;
    }
    if (!host.game.rover || !host.game.currentDranth) FuzzFailure("a loaded save has no rover in a Dranth");
    if (!ModeLoadsDranth(host.game.gameMode, host.game.currentDranthNumber))
        FuzzFailure("a loaded save stands in a Dranth its mode does not have");
    const std::string again = "again" + name;
    if (!host.game.SaveGame(again)) FuzzFailure("a loaded game does not save");
    FakeWorldHost other;
    if (!other.game.LoadGame(again)) FuzzFailure("a saved game does not load");
    std::filesystem::remove("savegames/" + again);
    host.game.rover->ResetShields();
    host.game.rover->Update(host.game.currentDranth, kWorldStep);
}
#endif

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
#ifdef QUELLAX_FUZZ_SAVE_HEADER
    FuzzHeader(data, size);
#else
    FuzzLoad(data, size);
#endif
    return 0;
}
