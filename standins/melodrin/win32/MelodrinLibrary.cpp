// The library's one music object, answered by its GetInterface export.
#include "standins/melodrin/Melodrin.h"

extern "C" __declspec(dllexport) IMusic* GetInterface() {
    static CMelodrin music;
    return &music;
}
