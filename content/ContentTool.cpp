// morvane_content GAMEFOLDER: generates the game's whole content into GAMEFOLDER, the same
// bytes on every run.
#include "content/Generators.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morvane_content GAMEFOLDER\n");
        return 2;
    }
    ContentSet set(argv[1]);
    bool (*const generators[])(ContentSet&) = {GenerateImages, GenerateFont,    GenerateMeshes, GenerateDranths,
                                                GeneratePoses,  GenerateSounds, GenerateMusic};
    bool ok = set.MakeFolder("data") && set.MakeFolder("savegames");
    for (auto generate : generators)
        ok = generate(set) && ok;
    ok = ok && WriteAssetProject(set);
    return ok ? 0 : 1;
}
