/*
 * Gives the screens their shared page closing, cockpit drawing and Escape test, and turns each
 * request to leave into an event on the global queue that carries the class name of the target
 * state, if there is one.
 */
#include "ScreenState.h"
#include "GameApp.h"
#include "game/world/CockpitDrawing.h"
#include "quellax/core/EventQueue.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Screen.h"

namespace {

const u32 kEscapeKey = 1;

} // namespace

void CScreenState::Exit() {
    CGUIManager::GetInstance()->Close(root);
    // The GUI deletes the closed page later, so the pointer must not be kept.
    root = nullptr;
}

void CScreenState::Render(IRenderer* renderer) { DrawCockpit(renderer, false, false); }

void CScreenState::RequestChange(const std::string& className) {
    GetGlobalQueue()->PostEvent("App.ChangeState", className, 0, 0, 0, 0);
}

void CScreenState::RequestPush(const std::string& className) {
    GetGlobalQueue()->PostEvent("App.PushState", className, 0, 0, 0, 0);
}

void CScreenState::RequestPop() { GetGlobalQueue()->PostEvent("App.PopState", std::string(), 0, 0, 0, 0); }

void CScreenState::RequestShutDown() { GetGlobalQueue()->PostEvent("App.ShutDown", std::string(), 0, 0, 0, 0); }

bool CScreenState::EscapePressed() {
    IInput* input = GetGameApp().GetInput();
    // Without an input object the answer is false.
    return input && input->IsKeyPressed(kEscapeKey);
}
