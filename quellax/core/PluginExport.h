#pragma once
// The export contract of every plug-in library (renderer, sound, music and input), beside
// the interfaces it hands out. A library exports one C function "GetInterface", taking
// nothing and answering the library's one interface object (an IRenderer, ISound, IMusic
// or IInput, which the library owns); a renderer library also exports "GetInterfaceType",
// answering kRendererInterfaceType. Libraries define both with QUELLAX_PLUGIN_EXPORT and
// nothing else; the program and the tests find them by the names below.
//
//   QUELLAX_PLUGIN_EXPORT ISound* GetInterface() { return &g_sound; }

#if defined(_WIN32)
#define QUELLAX_PLUGIN_EXPORT extern "C" __declspec(dllexport)
#else
#define QUELLAX_PLUGIN_EXPORT extern "C"
#endif

const char* const kGetInterfaceExport = "GetInterface";
const char* const kGetInterfaceTypeExport = "GetInterfaceType";
// What a renderer library's GetInterfaceType answers.
const int kRendererInterfaceType = 0;

template <typename Interface>
using GetInterfaceFunction = Interface* (*)();
typedef int (*GetInterfaceTypeFunction)();
