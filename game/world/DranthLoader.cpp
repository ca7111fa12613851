#include "DranthLoader.h"
#include "Dranth.h"
#include "GameData.h"
#include "WorldHost.h"
#include "quellax/core/Platform.h"

bool CDranthLoaderThread::LoadDranth(u32 n) {
    lastLoaded = n;
    CDranth& dranth = GameData().Dranth(n);
    dranth.number = n;
    dranth.BuildMeshes(WorldHost().Renderer(), ReadDranthDescription(n));
    return true;
}

// The loading screen calls LoadDranth itself, one Dranth per frame, so that it can draw
// between two; this body is what a worker thread would run, and nothing starts one.
u32 CDranthLoaderThread::Run() {
    for (u32 n = 1; n <= 21; ++n) {
        if (stopEvent && Platform::TakeEventSignal(stopEvent)) {
            // Looking at the auto-reset stop event took its signal: it is set again, so that
            // whoever waits on the event next still sees the stop.
            Platform::SignalEvent(stopEvent);
            return 0;
        }
        LoadDranth(n);
    }
    return 0;
}
