// Where the application meets the GUI manager: the default font and the root's listener
// at start-up, the manager's update each frame, its drawing pass over all states, and
// letting go of the root at shutdown.
#include "GameApp.h"
#include "quellax/gui/GUIManager.h"

void CGameApp::ConnectGui() {
    CGUIManager* gui = CGUIManager::GetInstance();
    gui->defaultFont = GetFont("Font.Text");
    gui->AddListener(this);
}

void CGameApp::DisconnectGui() { CGUIManager::GetInstance()->RemoveListener(this); }

void CGameApp::UpdateGui(f32 seconds) { CGUIManager::GetInstance()->UpdateAll(seconds); }

void CGameApp::DrawGui(IRenderer* renderer) {
    CGUIManager* gui = CGUIManager::GetInstance();
    gui->renderer = renderer;
    gui->SetScreenSize(renderer->GetWidth(), renderer->GetHeight());
    gui->Display();
}
