/*
 * Passes window messages down a chain of handlers and tracks by name which one is running. Call
 * runs the front handler with its name on callStack_; CallNext looks that name up in the list and
 * runs the handler behind it. A Call made from inside a handler adds an entry of its own, so the
 * last entry belongs to the innermost message.
 */
#include "SubclassManager.h"
#include "Log.h"

bool CSubclassManager::AddHandler(const std::string& name, uptr context, SubclassProcedure procedure) {
    for (Handler& handler : handlers_) {
        if (handler.name == name) {
            handler.context = context;
            handler.procedure = procedure;
            return true;
        }
    }
    handlers_.push_front(Handler{context, procedure, name});
    return true;
}

bool CSubclassManager::RemoveHandler(const std::string& name) {
    for (auto position = handlers_.begin(); position != handlers_.end(); ++position) {
        if (position->name == name) {
            handlers_.erase(position);
            break;
        }
    }
    return true;
}

bool CSubclassManager::IsEmpty() { return handlers_.empty(); }

LRESULT CSubclassManager::Call(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handlers_.empty()) return 0;
    const std::size_t depth = callStack_.size();
    // Copied: the handler may change the list while it runs.
    const Handler first = handlers_.front();
    callStack_.push_back(first.name);
    LRESULT result = first.procedure ? first.procedure(first.context, window, message, wParam, lParam) : 0;
    // CallNext replaces the last entry and adds none, so one pop is enough however many handlers
    // ran.
    if (!callStack_.empty()) callStack_.pop_back();
    if (callStack_.size() != depth) LogError("CSubclassManager: Handler list size corrupted!");
    return result;
}

LRESULT CSubclassManager::CallNext(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (handlers_.empty()) {
        LogError("SubclassManager: Callnext - List is empty! This should never happen!");
        return 0;
    }
    for (auto position = handlers_.begin(); position != handlers_.end(); ++position) {
        if (callStack_.empty()) {
            LogError("SubclassManager: Ran out of current handlers! This should never happen!");
            return 0;
        }
        // With the list A, B, MainApp and A running, this runs B and leaves B as the last entry,
        // so that CallNext from B reaches MainApp.
        if (position->name != callStack_.back()) continue;
        auto next = std::next(position);
        if (next == handlers_.end()) {
            LogError("SubclassManager: Arrived at lowest CallNext level! This should never happen!");
            return 0;
        }
        const Handler handler = *next;
        callStack_.back() = handler.name;
        return handler.procedure ? handler.procedure(handler.context, window, message, wParam, lParam) : 0;
    }
    // Also reached when the running handler is no longer in the list. A handler that removes
    // itself must pass the message on first.
    LogError("SubclassManager: Callnext - List is empty! This should never happen!");
    return 0;
}
