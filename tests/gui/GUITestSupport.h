#pragma once
// Shared pieces of the GUI tests: a listener that logs what it hears, a component that
// logs the events it handles and counts its destruction, and a root that keeps the focus.
#include "quellax/gui/Component.h"
#include <functional>
#include <string>
#include <vector>

typedef std::vector<std::string> Journal;

inline std::string Hex(u32 value) {
    char text[16];
    snprintf(text, sizeof text, "%x", value);
    return text;
}

// A root that keeps the keyboard focus as the GUI manager does, for trees without one.
struct FocusRoot : CGUIElement {
    CComponent* focus = nullptr;
    void SetKeyboardFocus(CComponent* component) override { focus = component; }
    CComponent* GetKeyboardFocus() override { return focus; }
};

// Logs "label:code" (hexadecimal) for every notification.
struct LoggingListener : INotifyListener {
    LoggingListener(std::string label, Journal* journal) : label(std::move(label)), journal(journal) {}
    bool OnNotify(const GUINotify& notification) override {
        journal->push_back(label + ":" + Hex(notification.code));
        last = notification;
        if (react) react(notification);
        return answer;
    }
    std::string label;
    Journal* journal;
    std::function<void(const GUINotify&)> react;
    bool answer = false;
    GUINotify last;
};

// Logs "label<type,x,y>" (type in hexadecimal) for every event it handles, and counts
// its destruction.
class ProbeComponent : public CComponent {
public:
    ProbeComponent(const std::string& label, s32 x, s32 y, s32 w, s32 h, u32 id, Journal* journal,
                   int* destroyed = nullptr)
        : CComponent(x, y, w, h, id), label(label), journal(journal), destroyed(destroyed) {}
    ~ProbeComponent() override {
        if (destroyed) ++*destroyed;
        if (journal) journal->push_back("~" + label);
    }
    bool HandleEvent(const GUIEvent& event) override {
        if (journal && logEvents && event.type < 0x100)
            journal->push_back(label + "<" + Hex(event.type) + "," + std::to_string(event.x) + "," +
                               std::to_string(event.y) + ">");
        return CComponent::HandleEvent(event);
    }
    void SetEdge(u32 edge) { ModifyEdge(edge, ~0u); }

    std::string label;
    Journal* journal;
    int* destroyed;
    bool logEvents = true;
};
