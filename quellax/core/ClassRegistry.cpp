/*
 * Keeps one program-wide map from class names to create functions and makes objects by looking
 * names up in it.
 */
#include "ClassRegistry.h"

CClassRegistry& GetClassRegistry() {
    // Constructed on first use, so static registrations in other files can run in any order.
    static CClassRegistry registry;
    return registry;
}

bool RegisterClass(CClassRegistry& registry, const std::string& name, CreateFunction create, bool overwrite) {
    auto found = registry.classes.find(name);
    if (found != registry.classes.end() && !overwrite) return false;
    registry.classes[name] = create;
    return true;
}

IObject* CreateObject(CClassRegistry& registry, const std::string& name) {
    auto found = registry.classes.find(name);
    if (found == registry.classes.end() || !found->second) return nullptr;
    return found->second();
}
