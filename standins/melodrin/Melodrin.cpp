/*
 * Keeps a playing flag, the last path and a clamped volume; the path outlives Stop and Shutdown,
 * so Resume can set the flag again without a new Play.
 */
#include "Melodrin.h"
#include "quellax/core/Log.h"

bool CMelodrin::Initialize(IEnvironment* environment, HWND window) { return true; }

void CMelodrin::Shutdown() { playing_ = false; }

void CMelodrin::SetVolume(int volume) { volume_ = volume < 0 ? 0 : volume > 100 ? 100 : volume; }

void CMelodrin::Play(const char* path) {
    if (!path || !*path) {
        LogWarning("Melodrin::Play No music file given");
        return;
    }
    file_ = path;
    playing_ = true;
}

void CMelodrin::Resume(int mode) {
    if (file_.empty()) {
        LogWarning("Melodrin::Resume Nothing was played yet");
        return;
    }
    playing_ = true;
}

void CMelodrin::Stop() { playing_ = false; }
