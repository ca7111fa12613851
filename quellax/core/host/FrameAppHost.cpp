// The host build has no window system: no window is ever created, so Run starts the
// application and returns, and the window operations do nothing.
#include "../FrameApp.h"
#include "../Log.h"

bool VFrameApp::CreateMainWindow(u32 style, int clientWidth, int clientHeight, const char* title,
                                 u32 splashBitmapId, u32 iconId, u32 menuId) {
    splashBitmapId_ = splashBitmapId;
    iconId_ = iconId;
    LogError("VFrameApp::CreateMainWindow This build has no windows");
    return false;
}

LRESULT VFrameApp::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return 0; }
bool VFrameApp::PumpRound() { return false; }
void VFrameApp::FinishRun() {}
void VFrameApp::ShowSplash() {}
void VFrameApp::DestroyMainWindow() {}
void VFrameApp::InvalidateMainWindow() {}
void VFrameApp::DrawConsoleWithGdi() {}
// No libraries load here; the tests bind plug-ins of their own.
HMODULE VFrameApp::LoadPluginLibrary(const char* file) { return nullptr; }
void* VFrameApp::GetPluginInterface(HMODULE library) { return nullptr; }
void VFrameApp::FreePluginLibrary(HMODULE library) {}
std::string VFrameApp::ReadCommandLine() { return std::string(); }
HCURSOR VFrameApp::GetArrowCursor() { return nullptr; }
void VFrameApp::SetWindowCursor(HCURSOR cursor) { windowCursor_ = cursor; }
int VFrameApp::GetClientBottom() { return renderer_ ? renderer_->GetHeight() : 0; }
