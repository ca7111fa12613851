#pragma once
// State requests: "App.ChangeState", "App.PushState" and "App.PopState" posted to the
// global queue and carried out by the frame when the queue is dispatched.
#include "ClassRegistry.h"
#include "EventQueue.h"
#include "StateHost.h"
#include <map>
#include <string>

struct StateRequest {
    std::string className;
    std::map<std::string, std::string> parameters;
};

// Splits "GSShip( NoShutter=1 )" into the class name and its key=value parameters.
StateRequest ParseStateRequest(const std::string& text);

struct StateRequestIds {
    u32 change = 0;
    u32 push = 0;
    u32 pop = 0;
};

// Carries out a change, pop or push request on host, creating states through registry.
// Answers false when the event is none of the three.
bool HandleStateRequest(CStateHost& host, CClassRegistry& registry, const StateRequestIds& ids,
                        const QueueEvent& event);
