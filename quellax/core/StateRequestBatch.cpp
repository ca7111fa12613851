/*
 * Collects the state requests of a frame and thins them out before any is carried out. Add decides
 * by phase_: Open takes any request, AfterPop only a change, Left none. CarryOut replays the kept
 * ones in order through HandleStateRequest, which passes carried state objects to the host;
 * objects in dropped or cleared requests are deleted here.
 */
#include "StateRequestBatch.h"
#include "GameState.h"
#include "Log.h"

namespace {

void DeleteCarriedState(const QueueEvent& event) {
    // A request may hand over a state object instead of a class name; it is ours now.
    delete reinterpret_cast<CGameState*>(event.a);
}

} // namespace

bool CStateRequestBatch::Add(const StateRequestIds& ids, const QueueEvent& event) {
    const bool change = event.id == ids.change, push = event.id == ids.push, pop = event.id == ids.pop;
    if (!change && !push && !pop) return false;
    // Remembered because Drop and DiscardPush compare against these ids.
    ids_ = ids;
    if (phase_ == Phase::Left || (phase_ == Phase::AfterPop && !change)) {
        Drop(event, "the screen already left in this frame");
        return true;
    }
    if (push) {
        for (const QueueEvent& kept : kept_) {
            if (kept.id == ids.push) {
                Drop(event, "a push was already requested in this frame");
                return true;
            }
        }
        kept_.push_back(event);
        return true;
    }
    // A pop or change cancels a push kept earlier.
    DiscardPush();
    kept_.push_back(event);
    // A first pop leaves room for one change; any change closes the batch.
    phase_ = (pop && phase_ == Phase::Open) ? Phase::AfterPop : Phase::Left;
    return true;
}

void CStateRequestBatch::CarryOut(CStateHost& host, CClassRegistry& registry, const StateRequestIds& ids) {
    std::vector<QueueEvent> requests;
    // Emptying kept_ first means an Add made during the loop cannot alter the vector being walked.
    requests.swap(kept_);
    phase_ = Phase::Open;
    // Entering a state may post new requests; they belong to the next frame's batch.
    for (const QueueEvent& request : requests) HandleStateRequest(host, registry, ids, request);
}

void CStateRequestBatch::Clear() {
    for (const QueueEvent& request : kept_) DeleteCarriedState(request);
    kept_.clear();
    phase_ = Phase::Open;
}

void CStateRequestBatch::Drop(const QueueEvent& event, const char* why) {
    const char* kind = event.id == ids_.change ? "change" : event.id == ids_.push ? "push" : "pop";
    Log("VFrameApp: dropped the %s request \"%s\": %s", kind, event.text.c_str(), why);
    DeleteCarriedState(event);
}

void CStateRequestBatch::DiscardPush() {
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->id != ids_.push) continue;
        // Drop reads the event and deletes its state, so it has to run before the erase. Add keeps
        // at most one push, so the search can end here.
        Drop(*it, "the screen that asked for it leaves in this frame");
        kept_.erase(it);
        return;
    }
}
