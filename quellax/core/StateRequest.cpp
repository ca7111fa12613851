/*
 * Turns queued events into calls on the state host. A change or push event carries either a state
 * object, as a number in a, or a class name in text; the object wins if both are set. A change may
 * add parameters in brackets, while a push takes its whole text as the class name. An event of a
 * known kind counts as handled even if its class cannot be created.
 */
#include "StateRequest.h"
#include "Log.h"
#include "TextHelpers.h"
#include <cstdint>

namespace {

CGameState* StateFromParameter(uptr a) { return reinterpret_cast<CGameState*>(a); }

CGameState* CreateState(CClassRegistry& registry, const std::string& className) {
    IObject* object = CreateObject(registry, className);
    CGameState* state = dynamic_cast<CGameState*>(object);
    // An object of another kind is deleted here, so callers see null for every failure and have
    // nothing to free.
    if (object && !state) delete object;
    return state;
}

} // namespace

// For "GSShip( NoShutter=1 )" the brackets are at 6 and 20; the text between them is trimmed to
// "NoShutter=1" and stored as NoShutter = "1". Without a closing bracket the name is still cut at
// the opening one, but no parameters are read.
StateRequest ParseStateRequest(const std::string& text) {
    StateRequest request;
    request.className = text;
    std::string::size_type open = text.find('(');
    if (open == std::string::npos) return request;
    std::string::size_type close = text.find(')', open);
    if (close != std::string::npos) {
        std::string inner = text.substr(open + 1, close - open - 1);
        std::string::size_type start = 0;
        while (!inner.empty() && start <= inner.size()) {
            std::string::size_type comma = inner.find(',', start);
            std::string piece = TrimSpaces(inner.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
            std::string::size_type equals = piece.find('=');
            // Splits at the first '=', so "k=a=b" stores "a=b". A piece without '=' is skipped,
            // and a repeated key keeps its last value.
            if (equals != std::string::npos) request.parameters[piece.substr(0, equals)] = piece.substr(equals + 1);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    request.className = text.substr(0, open);
    return request;
}

bool HandleStateRequest(CStateHost& host, CClassRegistry& registry, const StateRequestIds& ids,
                        const QueueEvent& event) {
    if (event.id == ids.change) {
        // With neither object nor text the state is null, and ChangeState then only pops.
        if (event.a != 0 || event.text.empty()) {
            host.ChangeState(StateFromParameter(event.a));
            return true;
        }
        StateRequest request = ParseStateRequest(event.text);
        CGameState* state = CreateState(registry, request.className);
        if (!state) {
            LogWarning("VFrameApp: Trying to change to unregistered state %s", event.text.c_str());
            return true;
        }
        // Must precede ChangeState, which calls Enter before it returns.
        state->parameters = request.parameters;
        host.ChangeState(state);
        return true;
    }
    if (event.id == ids.pop) {
        host.PopState();
        return true;
    }
    if (event.id == ids.push) {
        if (event.a != 0 || event.text.empty()) {
            host.PushState(StateFromParameter(event.a));
            return true;
        }
        CGameState* state = CreateState(registry, event.text);
        if (!state)
            LogWarning("VFrameApp: Trying to push unregistered state %s", event.text.c_str());
        else
            host.PushState(state);
        return true;
    }
    return false;
}
