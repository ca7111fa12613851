// The asset project: loaded into a loader of its own, every entry looked up, then
// released.
#include "FuzzSupport.h"
#include "quellax/core/AssetLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    CAssetLoader loader;
    if (!loader.LoadProject(WriteInputFile("assets.xml", data, size).c_str())) return 0;
    for (const auto& type : loader.entries)
        for (const auto& entry : type.second) {
            if (loader.Find(type.first, entry.first)) FuzzFailure("a loaded project holds an object");
            entry.second.element.GetAttribute("File");
        }
    loader.ReleaseAll();
    return 0;
}
