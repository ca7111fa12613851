#pragma once
// Named, cloneable objects: the base of game states and GUI components.
#include <string>

class IObject {
public:
    virtual ~IObject() = default;
    virtual IObject* Clone() const = 0;

    // The class or instance name; for a game state, its class name.
    std::string name;
};
