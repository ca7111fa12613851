#pragma once
// The GUI manager of the test process, with a fake font and renderer, emptied again when
// the rig goes.
#include "GUITestSupport.h"
#include "support/FakeFont.h"
#include "support/FakeRenderer.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Screen.h"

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
