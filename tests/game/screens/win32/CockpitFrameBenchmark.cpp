// Frames per second of the cockpit's frame: the real application object and the Direct3D
// 9 renderer library from the game folder in a 640 x 480 window, standing in Dranth 1
// with a wave of saucers and a spread of hulks around the rover. Input, sound and music
// are the recording fakes, so the figures are the frame's own. The whole frame is timed,
// then its drawing alone; a frame of the entry and the last frame are saved as
// "cockpit-entering.tga" and "cockpit.tga" to look at.
//
//   cockpit_frame_benchmark [FRAMES]      (started from the generated game folder)
#include "game/screens/Cockpit.h"
#include "game/screens/GameApp.h"
#include "game/world/Dranth.h"
#include "game/world/Hulk.h"
#include "game/world/Rover.h"
#include "game/world/Saucer.h"
#include "quellax/core/IRenderer.h"
#include "support/Benchmark.h"
#include "support/FakePlugins.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const int kSaucers = 8;
const int kHulks = 8;

std::string FileName(const char* path) {
    const std::string text = path ? path : "";
    const size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

class BenchApp : public CGameApp {
public:
    BenchApp() : input(&log), sound(&log), music(&log) { input.mouse = {320, 240}; }

    void Frame() { RunFrame(); }
    // What closing the window does.
    void Close() {
        ShutDown();
        ExitInstance();
    }
    void DrawOnly() { DrawFrame(); }

    CallLog log;
    FakeInput input;
    FakeSound sound;
    FakeMusic music;

protected:
    HMODULE LoadPluginLibrary(const char* file) override {
        const std::string name = FileName(file);
        if (name == "Tactor.dll" || name == "Keymire.dll") return Token(&input);
        if (name == "Sonavel.dll") return Token(&sound);
        if (name == "Melodrin.dll") return Token(&music);
        return CGameApp::LoadPluginLibrary(file);
    }
    void* GetPluginInterface(HMODULE library) override {
        if (library == Token(&input)) return static_cast<IInput*>(&input);
        if (library == Token(&sound)) return static_cast<ISound*>(&sound);
        if (library == Token(&music)) return static_cast<IMusic*>(&music);
        return CGameApp::GetPluginInterface(library);
    }
    void FreePluginLibrary(HMODULE library) override {
        if (library != Token(&input) && library != Token(&sound) && library != Token(&music))
            CGameApp::FreePluginLibrary(library);
    }

private:
    static HMODULE Token(void* fake) { return static_cast<HMODULE>(fake); }
};

// Dranth 1 as the cockpit finds it in a fight: the rover at the start point, hulks and
// saucers around it.
bool StandInBusyDranth(CGameApp& app) {
    CGameData& game = app.gameData;
    const std::string text = ReadDranthDescription(1);
    if (text.empty()) return false;
    CDranth& dranth = game.Dranth(1);
    dranth.number = 1;
    dranth.BuildMeshes(app.GetRenderer(), text);
    dranth.Parse(text);
    game.gameMode = kModeClassic;
    game.currentDranthNumber = 1;
    game.currentDranth = &dranth;
    game.rover = new CRover;
    game.rover->SetPosition(dranth.startPoint);
    dranth.objects.push_back(game.rover);
    for (int i = 0; i < kHulks + kSaucers; ++i) {
        const f64 angle = i * 6.283185307179586 / (kHulks + kSaucers);
        const f32 distance = i < kHulks ? 400.0f : 150.0f;
        const CVector3 at(dranth.startPoint.x + distance * static_cast<f32>(std::cos(angle)),
                          dranth.startPoint.y + distance * static_cast<f32>(std::sin(angle)),
                          dranth.GetHeightAt(dranth.startPoint) + (i < kHulks ? 0.0f : 60.0f));
        CGameObject* object = i < kHulks ? static_cast<CGameObject*>(new CHulk) : new CSaucer;
        object->SetPosition(at);
        dranth.objects.push_back(object);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    BenchApp app;
    if (!app.CreateMainWindow(kMainWindowStyle, 640, 480, kMainWindowTitle, 0, kProgramIconId, 0)) {
        std::printf("no main window\n");
        return 1;
    }
    app.AppListeners().AddListener(&app);
    if (!app.InitInstance()) {
        std::printf("the start-up failed (is this the game folder?)\n");
        return 1;
    }
    if (!StandInBusyDranth(app)) {
        std::printf("no data\\dranth1.txt\n");
        return 1;
    }
    // A frame first, so that the cockpit's first frame does not take in the time the
    // terrain took to build.
    app.Frame();
    app.ChangeState(new GSGame);
    // A look at the entry once the shutter is open, while the message still scrolls.
    GSGame* cockpit = dynamic_cast<GSGame*>(app.GetTopState());
    for (int i = 0; i < 100000 && cockpit && cockpit->shutterOpening; ++i) app.Frame();
    app.GetRenderer()->SaveScreenshot("cockpit-entering.tga");
    app.Frame();

    const double whole = BestTime(5, [&] {
        for (int i = 0; i < frames; ++i) app.Frame();
    });
    const double drawing = BestTime(5, [&] {
        for (int i = 0; i < frames; ++i) app.DrawOnly();
    });
    // Written at the next present.
    app.GetRenderer()->SaveScreenshot("cockpit.tga");
    app.Frame();
    std::printf("cockpit frame at %dx%d, Dranth 1 with %d hulks and %d saucers, %d frames\n",
                app.GetRenderer()->GetWidth(), app.GetRenderer()->GetHeight(), kHulks, kSaucers, frames);
    std::printf("whole frame:  %8.1f frames/s  (%.3f ms)\n", frames / whole, whole * 1000.0 / frames);
    std::printf("drawing only: %8.1f frames/s  (%.3f ms)\n", frames / drawing, drawing * 1000.0 / frames);
    if (whole > drawing)
        std::printf("update share: %.0f%%\n", 100.0 * (whole - drawing) / whole);
    else
        std::printf("update share: below the noise of the drawing\n");
    app.Close();
    return 0;
}
