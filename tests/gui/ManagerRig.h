#pragma once
// The GUI manager of the test process, with a fake font and renderer, emptied again when
// the rig goes.
#include "GUITestSupport.h"
#include "support/FakeFont.h"
#include "support/FakeRenderer.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Screen.h"
#include <algorithm>

// Follows the focus changes as the root's listeners hear them, from the holder at the
// start on: every gain must come while nobody else holds the focus, every loss from the
// one holder, and the story must end with the manager's holder.
struct FocusStory : INotifyListener {
    explicit FocusStory(CGUIElement* root) : root(root) {
        if (CComponent* holder = root->GetKeyboardFocus()) holders.push_back(holder);
        root->AddListener(this);
    }
    ~FocusStory() override { root->RemoveListener(this); }
    bool OnNotify(const GUINotify& n) override {
        if (n.code == NOTIFY_FOCUS_GAINED) {
            if (!holders.empty()) faults.push_back("a gain while another holds the focus");
            holders.push_back(n.sender);
            last = n;
        } else if (n.code == NOTIFY_FOCUS_LOST) {
            auto found = std::find(holders.begin(), holders.end(), n.sender);
            if (found == holders.end())
                faults.push_back("a loss from a component that did not hold the focus");
            else
                holders.erase(found);
        }
        return false;
    }
    // Empty when the story is whole.
    Journal Faults() const {
        Journal all = faults;
        CComponent* holder = root->GetKeyboardFocus();
        if (holders != (holder ? std::vector<CComponent*>{holder} : std::vector<CComponent*>{}))
            all.push_back("the story does not end with the manager's holder");
        return all;
    }
    CGUIElement* root;
    std::vector<CComponent*> holders;
    Journal faults;
    // The last gain.
    GUINotify last;
};

struct ManagerRig {
    FakeFont font{10, 16};
    FakeRenderer renderer;
    Journal notes;
    LoggingListener rootListener{"root", &notes};
    CGUIManager* manager = CGUIManager::GetInstance();

    ManagerRig() {
        manager->defaultFont = &font;
        manager->renderer = &renderer;
        manager->SetOrigin(0, 0);
        manager->SetScreenSize(640, 480);
        manager->AddListener(&rootListener);
    }
    ~ManagerRig() {
        manager->RemoveListener(&rootListener);
        manager->DeleteAllChildren(false);
        manager->CollectDeleted();
        manager->inputOff = false;
        manager->SetInputEnabled(true);
        Mouse(-1000, -1000, 0);
        manager->renderer = nullptr;
        manager->defaultFont = nullptr;
    }
    CScreen* Page() {
        auto* page = new CScreen(0, 0, 640, 480, 0);
        manager->AddChild(page);
        return page;
    }
    void Mouse(s16 x, s16 y, u32 buttons) {
        InputMessage message;
        message.type = kInputMouse;
        message.x = x;
        message.y = y;
        message.buttons = buttons;
        manager->OnInput(&message);
    }
    void Key(u32 type, u16 code) {
        InputMessage message;
        message.type = type;
        message.key = code;
        manager->OnInput(&message);
    }
    // Every component in the tree that carries the focused flag.
    std::vector<CComponent*> Flagged() const {
        std::vector<CComponent*> found;
        std::function<void(const CGUIElement*)> walk = [&](const CGUIElement* element) {
            for (CComponent* child : element->GetChildren()) {
                if (child->HasFocus()) found.push_back(child);
                walk(child);
            }
        };
        walk(manager);
        return found;
    }
    // The notifications the root heard whose codes lie in [low, high].
    Journal Heard(u32 low, u32 high) const {
        Journal kept;
        for (const std::string& note : notes) {
            if (note.compare(0, 5, "root:") != 0) continue;
            u32 code = static_cast<u32>(std::stoul(note.substr(note.find(':') + 1), nullptr, 16));
            if (code >= low && code <= high) kept.push_back(note.substr(note.find(':') + 1));
        }
        return kept;
    }
};
