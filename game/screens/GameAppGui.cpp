// Where the application meets the GUI manager: the default font and the root's listener
// at start-up, the manager's update each frame, and its drawing pass over all states.
#include "GameApp.h"

void CGameApp::ConnectGui() {
    // The GUI manager ("GUI") gets the default font "Font.Text" and the application as a
    // listener of its root here, once the toolkit provides it.
}

void CGameApp::UpdateGui(f32 seconds) {}

void CGameApp::DrawGui(IRenderer* renderer) {}
