#pragma once
// Game states that write what happens to them into a shared journal.
#include "quellax/core/GameState.h"
#include <string>
#include <vector>

struct JournalState : CGameState {
    JournalState(const std::string& className, std::vector<std::string>* journal) : journal(journal) { name = className; }
    ~JournalState() override { Note("delete"); }
    JournalState* Clone() const override { return new JournalState(*this); }
    void Enter() override { Note("enter"); }
    void Exit() override { Note("exit"); }
    void Render(IRenderer*) override {}
    void Pause() override { Note("pause"); }
    void Resume() override { Note("resume"); }
    bool OnNotify(const GUINotify& notification) override {
        Note("notify " + std::to_string(notification.code));
        return false;
    }
    void Note(const std::string& what) {
        if (journal) journal->push_back(name + " " + what);
    }
    std::vector<std::string>* journal;
};

// The journal that the factories registered by a test hand to the states they make; each
// test's fixture points it at its own.
inline std::vector<std::string>* g_journal = nullptr;
