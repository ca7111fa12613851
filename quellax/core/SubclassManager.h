#pragma once
// The "SubclassManager" service: a chain of named window-procedure handlers in front of
// the application's window procedure. Handlers are kept newest first; a handler passes a
// message on with CallNext. The frame installs the last link, "MainApp".
#include "Service.h"
#include "Types.h"
#include "WindowTypes.h"
#include <list>
#include <string>

// A handler: its context (the object it works for) comes first, then the message.
typedef LRESULT (*SubclassProcedure)(uptr context, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CSubclassManager : public IService {
public:
    virtual ~CSubclassManager() = default;

    // A handler of an existing name keeps its place and takes the new context and
    // procedure; a new name goes to the front. Answers true.
    virtual bool AddHandler(const std::string& name, uptr context, SubclassProcedure procedure);
    virtual bool RemoveHandler(const std::string& name);
    virtual bool IsEmpty();
    // Runs the first handler; 0 without handlers.
    virtual LRESULT Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // From inside a handler: runs the handler after the one currently running.
    virtual LRESULT CallNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    struct Handler {
        uptr context;
        SubclassProcedure procedure;
        std::string name;
    };
    const std::list<Handler>& GetHandlers() const { return handlers_; }

private:
    std::list<Handler> handlers_;
    // Names of the handlers currently running, innermost last.
    std::list<std::string> callStack_;
};
