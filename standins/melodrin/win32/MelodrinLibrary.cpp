// The library's one music object, answered by its GetInterface export.
#include "standins/melodrin/Melodrin.h"
#include "quellax/core/PluginExport.h"

QUELLAX_PLUGIN_EXPORT IMusic* GetInterface() {
    static CMelodrin music;
    return &music;
}
