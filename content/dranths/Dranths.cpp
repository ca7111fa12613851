#include "DranthDesign.h"
#include "DranthLayout.h"
#include "DranthText.h"
#include "content/Generators.h"

#include <cstdio>

bool GenerateDranths(ContentSet& set) {
    bool ok = true;
    char name[64];
    for (int number : DranthNumbers()) {
        const DranthDesign design = DesignDranth(number);
        const std::string text = DranthText(design, LayoutDranth(design));
        std::snprintf(name, sizeof name, "data\\dranth%d.txt", number);
        ok = set.WriteFile(name, std::vector<unsigned char>(text.begin(), text.end())) && ok;
        // The game caches the terrain it builds from a map; a cache left from an older map
        // would keep the old terrain.
        for (const char* part : {"a", "b"}) {
            std::snprintf(name, sizeof name, "data\\dranth%d%s.t3d", number, part);
            std::remove(set.PathOf(name).c_str());
        }
    }
    return ok;
}
