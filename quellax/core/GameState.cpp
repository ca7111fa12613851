/*
 * Looks up a state's parameters by key, answering copies.
 */
#include "GameState.h"

std::string CGameState::GetParameter(const std::string& key) const {
    // Unlike operator[], find adds no entry for a missing key.
    auto found = parameters.find(key);
    return found == parameters.end() ? std::string() : found->second;
}
