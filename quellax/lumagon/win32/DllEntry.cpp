// The library's entry and its exports. The library holds exactly one renderer, made
// when it is attached to the process.
#include "DX9RenderClass.h"
#include "quellax/core/PluginExport.h"
#include "quellax/lumagon/RecordLayout.h"
#include <new>

namespace {

CDX9RenderClass* g_renderer = nullptr;

} // namespace

// The renderer made at process attach; null when it could not be allocated.
QUELLAX_PLUGIN_EXPORT IRenderer* GetInterface() { return g_renderer; }

QUELLAX_PLUGIN_EXPORT int GetInterfaceType() { return kRendererInterfaceType; }

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        g_renderer = new (std::nothrow) CDX9RenderClass(module);
        break;
    case DLL_PROCESS_DETACH:
        // reserved is null when the library is freed, and set when the process ends.
        // Then the program's static objects (the environment, the asset loader) may
        // already be destroyed and Direct3D's own threads gone: the renderer is left
        // for the system to reclaim. A program that shuts down in order has released
        // the renderer before.
        if (!reserved) delete g_renderer;
        g_renderer = nullptr;
        break;
    default:
        break;
    }
    return TRUE;
}
