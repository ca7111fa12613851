#pragma once
// A callback between world objects: an object and one of its member operations. The pair
// counts as set when either part is set, but it is only called when both are, so a half
// set pair can never call through a null object.
//
//     callback.Bind<GSGame, &GSGame::ShowLine>(this);
//     callback("TEXT");
template <typename... Args>
class CMemberCallback {
public:
    template <class T, void (T::*Member)(Args...)>
    void Bind(T* object) {
        object_ = object;
        invoke_ = &Invoke<T, Member>;
    }
    void Clear() {
        object_ = nullptr;
        invoke_ = nullptr;
    }
    bool IsSet() const { return object_ != nullptr || invoke_ != nullptr; }
    void operator()(Args... args) const {
        if (object_ && invoke_) invoke_(object_, args...);
    }

private:
    template <class T, void (T::*Member)(Args...)>
    static void Invoke(void* object, Args... args) {
        (static_cast<T*>(object)->*Member)(args...);
    }

    void* object_ = nullptr;
    void (*invoke_)(void*, Args...) = nullptr;
};
