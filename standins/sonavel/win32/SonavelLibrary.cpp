// The library's one sound object, answered by its GetInterface export.
#include "standins/sonavel/Sonavel.h"
#include "quellax/core/PluginExport.h"

QUELLAX_PLUGIN_EXPORT ISound* GetInterface() {
    static CSonavel sound;
    return &sound;
}
