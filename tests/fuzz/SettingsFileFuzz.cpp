// The settings file: loaded, every value read as a number, and what loaded saved and
// loaded again unchanged.
#include "FuzzSupport.h"
#include "quellax/core/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const u8* data, std::size_t size) {
    const std::string file = WriteInputFile("config.var", data, size);
    CRegistry settings;
    if (!settings.Load(file.c_str())) return 0;
    for (const CRegistry::EntryMap::value_type& entry : settings.entries) {
        settings.GetInt(entry.first);
        settings.GetFloat(entry.first);
    }

    const std::string saved = file + ".saved";
    if (!settings.Save(saved.c_str())) FuzzFailure("a loaded settings file cannot be saved");
    CRegistry again;
    if (!again.Load(saved.c_str()) || again.entries != settings.entries)
        FuzzFailure("a saved settings file reads back differently");
    return 0;
}
