#pragma once
// Class names to create functions, so that objects can be made from a text.
// Game states and the GUI's tooltip register themselves during static initialisation.
//
// windows.h defines RegisterClass as a macro: files that include it do not register classes.
#include "Object.h"
#include <map>
#include <string>

typedef IObject* (*CreateFunction)();

class CClassRegistry {
public:
    std::map<std::string, CreateFunction> classes;
};

CClassRegistry& GetClassRegistry();

// Stores create under name; an existing name is kept when overwrite is false.
bool RegisterClass(CClassRegistry& registry, const std::string& name, CreateFunction create, bool overwrite);
// A new object of the exactly named class, or null.
IObject* CreateObject(CClassRegistry& registry, const std::string& name);

// Registers a class for the lifetime of the program from a static object:
//   static ClassRegistration registration("GSMenu", &CreateMenu);
struct ClassRegistration {
    ClassRegistration(const char* name, CreateFunction create) { RegisterClass(GetClassRegistry(), name, create, true); }
};
