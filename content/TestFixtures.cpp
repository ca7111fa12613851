#include "content/TestFixtures.h"
#include "content/ContentSet.h"
#include "quellax/core/Registry.h"

#include <cstdio>

bool WriteTestFixtures(const std::string& folder) {
    ContentSet fixtures(folder);
    if (!fixtures.MakeFolder("data")) return false;
    CRegistry settings;
    settings.SetInt("Volume", 100);
    settings.SetInt("Difficulty", 2);
    settings.SetInt("Windowed", 1);
    // The input plug-in's key codes are the DirectInput scan codes themselves: the arrow
    // keys up, down, left and right.
    settings.SetInt("Key.Forward", 0xC8);
    settings.SetInt("Key.Stop", 0xD0);
    settings.SetInt("Key.Left", 0xCB);
    settings.SetInt("Key.Right", 0xCD);
    const std::string path = fixtures.PathOf("data\\config.var");
    if (!settings.Save(path.c_str())) {
        std::fprintf(stderr, "content: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}
