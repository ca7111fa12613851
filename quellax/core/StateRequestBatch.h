#pragma once
// The state requests of one frame, gathered while the queue is dispatched and carried out
// together after it. Carried out one by one, two requests of one frame (a click and a
// key, a click and a world event) could replace the wrong screen and leave a dead one on
// the stack. So, in the order they were posted:
//   - at most one push is kept;
//   - a change or a pop is the top state leaving: it discards an earlier push of the frame
//     (the screen that asked for the push is going away);
//   - once the top has left, later requests of the frame are dropped, with one exception:
//     a change right after the first pop (a pushed menu closing itself and changing the
//     screen below, "pop, then change to the menu") is part of the same leave.
// A change is never discarded in favour of a push, so what the world posts once (game
// over, the lift-off to the ship) is carried out unless the screen already left.
#include "StateRequest.h"
#include <vector>

class CStateRequestBatch {
public:
    ~CStateRequestBatch() { Clear(); }

    // Takes event when it is a change, push or pop request (answers true), keeping or
    // dropping it by the rules above; a dropped request that carries a state deletes it.
    bool Add(const StateRequestIds& ids, const QueueEvent& event);
    // Carries out the kept requests in order and starts a new frame.
    void CarryOut(CStateHost& host, CClassRegistry& registry, const StateRequestIds& ids);
    // Forgets the kept requests (deleting the states they carry) and starts a new frame.
    void Clear();

    const std::vector<QueueEvent>& GetKept() const { return kept_; }

private:
    enum class Phase { Open, AfterPop, Left };

    void Drop(const QueueEvent& event, const char* why);
    void DiscardPush();

    StateRequestIds ids_;
    std::vector<QueueEvent> kept_;
    Phase phase_ = Phase::Open;
};
