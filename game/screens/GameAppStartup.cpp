// The start-up sequence. A step that fails ends it at once with a log line naming what
// failed, and Run then answers a non-zero exit code; nothing done before is undone.
#include "GameApp.h"
#include "GameSettings.h"
#include "ProgramResources.h"
#include "SplashScreen.h"
#include "game/world/SoundChannels.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/core/Log.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/graphics/ImageFormat.h"
#include <memory>

namespace {

const int kScreenWidth = 640, kScreenHeight = 480, kScreenDepth = 16;
const int kPanelWidth = 640, kPanelHeight = 106;

// Copies rectangles of a picture file into the panel; a file that does not load leaves
// those columns as they were.
struct PanelPiece {
    s32 sourceX, sourceY, width, destX;
};

void CopyPicture(CContextDescriptor& panel, const char* file, std::initializer_list<PanelPiece> pieces) {
    std::unique_ptr<CImageData> image(GetImageLoader()->LoadImage(MakeAppPath("%s", file)));
    if (!image) return;
    CContextDescriptor picture(*image);
    for (const PanelPiece& piece : pieces)
        picture.CopyArea(piece.sourceX, piece.sourceY, piece.width, kPanelHeight, piece.destX, 0, &panel);
}

} // namespace

bool CGameApp::InitInstance() {
    if (!VFrameApp::InitInstance()) {
        LogError("CGameApp::InitInstance The frame's start-up failed");
        return false;
    }
    handCursor = LoadProgramCursor(instance_, kHandCursorId);
    const bool firstStart = !LoadAssetsAndSettings();
    if (!CreateRenderer()) return false;
    BuildPanelSurface();
    RenderMaterial material = {0, 0xFF808080, 0, 0, 0.0f};
    GetRenderer()->SetMaterial(&material);
    if (!BindPlugins()) return false;
    GetMusic()->Play(MakeAppPath("sounds\\zephrine.ogg"));
    if (firstStart) WriteDefaultKeyBindings(settings, *GetInput());
    StartSound();
    LoadScoreTables(scoreTables, saveFolder);
    ConnectGui();
    LoadPoses();
    PushState(new GSSplashScreen);
    Log("CGameApp::InitInstance done, first state %s", GetTopState()->name.c_str());
    return true;
}

// False on a first start.
bool CGameApp::LoadAssetsAndSettings() {
    const bool settingsRead = LoadGameSettings(settings, MakeAppPath("data\\config.var"));
    GetEnvironment()->SetService("AssetLoader", GetAssetLoader());
    // The renderer loads its assets from the project while it is created, so it comes first.
    // A missing project leaves every asset lookup empty.
    const char* project = MakeAppPath("morvane dranth.assetproject");
    if (!GetAssetLoader()->LoadProject(project)) LogWarning("CGameApp::InitInstance Cannot read the asset project %s", project);
    return settingsRead;
}

bool CGameApp::CreateRenderer() {
    const std::string library = MakeAppPath("Lumavex.dll");
    if (!SwitchRenderer(library.c_str())) {
        LogError("CGameApp::InitInstance No renderer from %s", library.c_str());
        return false;
    }
    const bool fullscreen = settings.GetInt("Windowed") == 0;
    if (!GetRenderer()->Create(kScreenWidth, kScreenHeight, kScreenDepth, GetMainWindow(), fullscreen, GetEnvironment())) {
        Log("Initialize failed");
        LogError("CGameApp::InitInstance The renderer cannot be created at %dx%dx%d %s", kScreenWidth, kScreenHeight,
                 kScreenDepth, fullscreen ? "full screen" : "in a window");
        return false;
    }
    IRenderer* renderer = GetRenderer();
    Log("CGameApp::InitInstance The renderer runs at %dx%dx%d %s", kScreenWidth, kScreenHeight, kScreenDepth,
        renderer->IsFullscreen() ? "full screen" : "in a window");
    renderer->SetState(kStateMinificationFilter, kValueLinearFilter, 0);
    renderer->SetState(kStateMagnificationFilter, kValueLinearFilter, 0);
    renderer->SetState(kStateMipFilter, kValueLinearFilter, 0);
    renderer->SetState(kStateDithering, kValueOn, 0);
    return true;
}

void CGameApp::BuildPanelSurface() {
    panelSurface.CreateData(kPanelWidth, kPanelHeight, PF_R8G8B8);
    // shipgui1 holds two 256-pixel stripes one above the other, placed side by side.
    CopyPicture(panelSurface, "images\\shipgui1.igf", {{0, 0, 256, 0}, {0, kPanelHeight, 256, 256}});
    CopyPicture(panelSurface, "images\\shipgui2.igf", {{0, 0, 128, 512}});
}

bool CGameApp::BindPlugins() {
    const std::string tactor = MakeAppPath("Tactor.dll");
    const std::string sonavel = MakeAppPath("Sonavel.dll");
    const std::string melodrin = MakeAppPath("Melodrin.dll");
    SwitchInput(tactor.c_str());
    SwitchSound(sonavel.c_str());
    SwitchMusic(melodrin.c_str());
    if (!GetInput()) {
        const std::string keymire = MakeAppPath("Keymire.dll");
        if (!SwitchInput(keymire.c_str())) {
            LogError("CGameApp::InitInstance No input plug-in from %s or %s", tactor.c_str(), keymire.c_str());
            return false;
        }
    }
    if (!GetSound()) {
        LogError("CGameApp::InitInstance No sound plug-in from %s", sonavel.c_str());
        return false;
    }
    if (!GetMusic()) {
        LogError("CGameApp::InitInstance No music plug-in from %s", melodrin.c_str());
        return false;
    }
    return true;
}

void CGameApp::StartSound() {
    ISound* sound = GetSound();
    sound->Initialize(GetEnvironment(), GetMainWindow(), 16);
    // The two channels of the looped sounds.
    sound->CreateChannel(kMotorChannel);
    sound->CreateChannel(kLoopChannel);
    sound->SetVolume(ClampVolume(settings.GetInt("Volume")), 1);
}

void CGameApp::LoadPoses() {
    for (u32 pose = 0; pose < kTobrekPoseCount; ++pose) LoadTobrekPoses(poses[pose], MakeAppPath("%s", kTobrekPoseFiles[pose]));
}
