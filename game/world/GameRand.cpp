/*
 * Draws go through one replaceable function pointer, kept in a function-local static, with
 * std::rand() used while it is null.
 */
#include "GameRand.h"
#include <cstdlib>

namespace {
GameRandSource& Source() {
    static GameRandSource source = nullptr;
    return source;
}
} // namespace

int GameRand() {
    GameRandSource source = Source();
    return source ? source() : std::rand();
}

GameRandSource SetGameRandSource(GameRandSource source) {
    GameRandSource previous = Source();
    Source() = source;
    return previous;
}
