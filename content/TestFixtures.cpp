#include "content/TestFixtures.h"
#include "content/ContentSet.h"
#include "game/screens/FirstStartSettings.h"
#include "quellax/core/Registry.h"
#include "quellax/core/Score.h"

#include <cstdio>

bool WriteTestFixtures(const std::string& folder) {
    ContentSet fixtures(folder);
    if (!fixtures.MakeFolder("data")) return false;
    CRegistry settings;
    settings.SetInt("Volume", kFirstStartVolume);
    settings.SetInt("Difficulty", kFirstStartDifficulty);
    settings.SetInt("Windowed", 1);
    // The input plug-in's key codes are the DirectInput scan codes themselves.
    for (const DefaultKeyBinding& binding : kDefaultKeys)
        settings.SetInt(kDrivingKeySettings[binding.key], s32(binding.scanCode));
    const std::string path = fixtures.PathOf("data\\config.var");
    if (!settings.Save(path.c_str())) {
        std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
        return false;
    }
    // A beginner's Classic hall of fame, which any finished game enters: the game's own
    // table starts at 1000 kilo credits, more than a scripted drive to the Base earns.
    CScore classic(6, 0, true);
    const char* const names[6] = {"Ilsa", "Brann", "Tamo", "Vey", "Juro", "Pell"};
    for (u32 rank = 1; rank <= 6; ++rank) classic.SetEntry(rank, s32(60 - 10 * rank), names[rank - 1], nullptr);
    const std::string scores = fixtures.PathOf("savegames\\scoresclassic.dat");
    if (!fixtures.MakeFolder("savegames") || !classic.Save(scores.c_str())) {
        std::fprintf(stderr, "content: cannot write %s\n", scores.c_str());
        return false;
    }
    return true;
}
