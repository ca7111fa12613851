#pragma once
// A callback registered on a component for one notification code: an object and one of
// its member functions. Two handlers are equal when both the object and the member
// function are, so a component can register each pair only once.
#include "quellax/core/Notify.h"
#include <cstring>

class NotifyHandler {
public:
    template <typename Object, typename Result>
    NotifyHandler(Object* object, Result (Object::*method)(const GUINotify&)) : object_(object) {
        typedef Result (Object::*Method)(const GUINotify&);
        static_assert(sizeof(Method) <= sizeof(method_), "member function pointer too large");
        std::memset(method_, 0, sizeof(method_));
        std::memcpy(method_, &method, sizeof(Method));
        call_ = [](void* target, const unsigned char* stored, const GUINotify& notification) {
            Method bound;
            std::memcpy(&bound, stored, sizeof(Method));
            (static_cast<Object*>(target)->*bound)(notification);
        };
    }

    void operator()(const GUINotify& notification) const { call_(object_, method_, notification); }
    bool operator==(const NotifyHandler& other) const {
        return object_ == other.object_ && call_ == other.call_ && std::memcmp(method_, other.method_, sizeof(method_)) == 0;
    }

private:
    void* object_;
    unsigned char method_[16];
    void (*call_)(void*, const unsigned char*, const GUINotify&);
};
