#pragma once
// All of the world's randomness comes from here. In the program it is the C library's
// rand(), never seeded, so a run repeats itself; the terrain noise and the cached meshes
// depend on that. Tests pin the sequence with SetGameRandSource, because the host's rand()
// is not the one the program runs on.
int GameRand();

typedef int (*GameRandSource)();
// Null goes back to rand(). Answers the source that was in use.
GameRandSource SetGameRandSource(GameRandSource source);
