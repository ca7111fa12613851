// morvane_content GAMEFOLDER [FIXTURES]: generates the game's whole content into
// GAMEFOLDER, the same bytes on every run, and the contact sheet beside it; with FIXTURES,
// also the files the tests give the game (FIXTURES/data/config.var) and the route a
// scripted player drives through the campaign (FIXTURES/data/campaign-route.txt).
#include "content/ContactSheet.h"
#include "content/Generators.h"
#include "content/TestFixtures.h"
#include "content/dranths/CampaignRoute.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: morvane_content GAMEFOLDER [FIXTURES]\n");
        return 2;
    }
    ContentSet set(argv[1]);
    bool (*const generators[])(ContentSet&) = {GenerateImages, GenerateFont,    GenerateMeshes, GenerateDranths,
                                                GeneratePoses,  GenerateSounds, GenerateMusic};
    bool ok = set.MakeFolder("data") && set.MakeFolder("savegames");
    for (auto generate : generators)
        ok = generate(set) && ok;
    ok = ok && WriteAssetProject(set);
    ok = WriteContactSheet(set) && ok;
    if (argc == 3) ok = WriteTestFixtures(argv[2]) && WriteCampaignRoute(argv[2]) && ok;
    return ok ? 0 : 1;
}
