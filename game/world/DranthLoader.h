#pragma once
// Builds the terrain of one Dranth per call for the loading screen, on the main thread.
// It is a thread wrapper only in name: no thread is ever started.
#include "quellax/core/Thread.h"

class CDranthLoaderThread : public CThread {
public:
    CDranthLoaderThread() = default;

    // The height grid and meshes of Dranth n in the game data's map; always true.
    bool LoadDranth(u32 n);
    // Dranths 1 to 21 unless stopped; nothing starts it.
    u32 Run() override;

    u32 lastLoaded = 0;
};
