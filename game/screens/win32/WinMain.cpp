// The program's entry: the one application object, its main window, and the run.
#include "../GameApp.h"
#include "quellax/core/Log.h"
#include <windows.h>

// Constructed before the game's other static objects that use it (the states only
// register their create functions during static initialisation).
CGameApp theGameApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!theGameApp.CreateMainWindow(kMainWindowStyle, 640, 480, kMainWindowTitle, 0, kProgramIconId, 0)) {
        LogError("WinMain The main window cannot be created");
        return 1;
    }
    // A failed start-up answers a non-zero exit code, so that whatever started the program
    // sees it.
    return theGameApp.Run();
}
