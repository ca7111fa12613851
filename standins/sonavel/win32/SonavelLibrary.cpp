// The library's one sound object, answered by its GetInterface export.
#include "standins/sonavel/Sonavel.h"

extern "C" __declspec(dllexport) ISound* GetInterface() {
    static CSonavel sound;
    return &sound;
}
