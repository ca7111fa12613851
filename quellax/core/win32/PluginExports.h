#pragma once
// Finding a plug-in library's exports (PluginExport.h) in a loaded module.
#include <windows.h>

#include "quellax/core/PluginExport.h"

// The export name of library as a function of type Function, null when it has none. Goes
// through the generic function pointer type, which any function pointer converts to and from.
template <typename Function>
Function FindPluginExport(HMODULE library, const char* name) {
    FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return found ? reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found)) : nullptr;
}

// What the library's GetInterface answers, null without the export.
template <typename Interface>
Interface* FindPluginInterface(HMODULE library) {
    GetInterfaceFunction<Interface> getInterface = FindPluginExport<GetInterfaceFunction<Interface>>(library, kGetInterfaceExport);
    return getInterface ? getInterface() : nullptr;
}
