// Frames per second of the cockpit's frame: the real application object and the Direct3D
// 9 renderer in a 640 x 480 window, standing in Dranth 1 with a wave of saucers firing at
// the rover and a spread of hulks around it. Input, sound and music are the recording
// fakes, so the figures are the frame's own. One frame's device calls, captured between
// the renderer and its device, are replayed as bare Direct3D 9 calls on the same device
// (and checked to draw the very same picture). The whole frame, its drawing alone and the
// bare replay are timed in rounds that take them in turn, the frame recorded anew in each
// round, so that drawing and replay draw the same scene and a busy spell of the machine
// weighs on all three alike; each ratio is the median of the rounds' ratios. The whole
// frame's ratio also takes in the update. Then the time is split twice:
// by device method, every call timed, and by part of the drawing, each part drawn alone
// and timed until the device has finished it, which puts the software rasteriser's work
// where it is caused. A frame of the entry and the last frame are saved as
// "cockpit-entering.tga" and "cockpit.tga" to look at.
//
// The renderer is the library's own code linked into this program, so that its device
// can be reached: the objects Lumagon.dll and Lumavex.dll are linked from.
//
//   cockpit_frame_benchmark [FRAMES]
//
// It plays from the folder it lies in and writes the settings and the score tables there,
// as the game does, and its screenshots in the current folder: it lies in a copy of the
// generated content of its own, with the windowed settings, never in a player's game
// folder, and starts from there (README, Builds).
#include "CapturedRenderer.h"
#include "game/screens/Cockpit.h"
#include "game/screens/CockpitRules.h"
#include "game/world/CockpitDrawing.h"
#include "game/screens/GameApp.h"
#include "game/world/Dranth.h"
#include "game/world/Hulk.h"
#include "game/world/Rover.h"
#include "game/world/Saucer.h"
#include "quellax/core/IRenderer.h"
#include "support/Benchmark.h"
#include "support/FakePlugins.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int kSaucers = 8;
const int kHulks = 8;

const double kAimFramesPerSecond = 60.0;
const double kAimRatio = 1.3;

std::string FileName(const char* path) {
    const std::string text = path ? path : "";
    const size_t slash = text.find_last_of("\\/");
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

class BenchApp : public CGameApp {
public:
    BenchApp() : input(&log), sound(&log), music(&log) { input.mouse = {320, 240}; }
    // The plug-ins are members, gone before the frame's own end tells the services bound to
    // it that the frame's services leave: they are let go of here, whether the start-up
    // failed half way or Close() came first (the second shutdown does nothing).
    ~BenchApp() override { ShutDown(); }

    void Frame() { RunFrame(); }
    // What closing the window does.
    void Close() {
        ShutDown();
        ExitInstance();
    }
    void DrawOnly() { DrawFrame(); }

    CCapturedRenderer renderer;
    CallLog log;
    FakeInput input;
    FakeSound sound;
    FakeMusic music;

protected:
    HMODULE LoadPluginLibrary(const char* file) override {
        const std::string name = FileName(file);
        if (name == "Tactor.dll" || name == "Keymire.dll") return Token(&input);
        if (name == "Lumavex.dll") return Token(&renderer);
        if (name == "Sonavel.dll") return Token(&sound);
        if (name == "Melodrin.dll") return Token(&music);
        return CGameApp::LoadPluginLibrary(file);
    }
    void* GetPluginInterface(HMODULE library) override {
        if (library == Token(&renderer)) return renderer.Renderer();
        if (library == Token(&input)) return static_cast<IInput*>(&input);
        if (library == Token(&sound)) return static_cast<ISound*>(&sound);
        if (library == Token(&music)) return static_cast<IMusic*>(&music);
        return CGameApp::GetPluginInterface(library);
    }
    void FreePluginLibrary(HMODULE library) override {
        if (library != Token(&renderer) && library != Token(&input) && library != Token(&sound) &&
            library != Token(&music))
            CGameApp::FreePluginLibrary(library);
    }

private:
    static HMODULE Token(void* fake) { return static_cast<HMODULE>(fake); }
};

void Fit(CRover& rover, u32 type, u32 power, s32 colour) {
    CModule module;
    module.type = type;
    module.power = power;
    module.colour = colour;
    rover.ActivateModule(static_cast<u32>(rover.InstallModule(module, -1)));
}

// Dranth 1 as the cockpit finds it in a fight: the rover at the start point with a shield
// and a laser, hulks and saucers around it.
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
    // Where a new game puts it: on the ground at the start point, looking along -y.
    game.rover->Set(dranth.startPoint, dranth.startPoint - CVector3(0, 4, 0), CVector3(0, 0, 1));
    game.rover->SetPositionZ(dranth.GetHeightAt(dranth.startPoint));
    dranth.rover = game.rover;
    dranth.objects.push_back(game.rover);
    Fit(*game.rover, kModuleShield, 1000, kColourRed);
    Fit(*game.rover, kModuleLaser, 2, kColourGreen);
    game.rover->ResetShields();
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

// Ratios of one round each: the middle one is the least moved by a busy spell.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

std::string Listed(const std::vector<double>& values) {
    std::string text;
    char number[32];
    for (double value : values) {
        std::snprintf(number, sizeof number, " %.2f", value);
        text += number;
    }
    return text;
}

std::string Listed(const std::map<std::string, u32>& counts) {
    std::string text;
    for (const auto& entry : counts) text += " " + entry.first + " x" + std::to_string(entry.second);
    return text.empty() ? " none" : text;
}

double DeviceSeconds(const std::map<std::string, DeviceCallCost>& costs) {
    double seconds = 0;
    for (const auto& cost : costs) seconds += cost.second.seconds;
    return seconds;
}

// The drawing's and the replay's time a frame by device method, the costliest first.
void PrintBreakdown(BenchApp& app, int frames) {
    double drawingSeconds = 0, replaySeconds = 0;
    const auto drawing = app.renderer.TimeDrawing(frames, [&] { app.DrawOnly(); }, &drawingSeconds);
    const auto replay = app.renderer.TimeReplay(frames, &replaySeconds);
    std::vector<std::pair<double, std::string>> order;
    for (const auto& cost : drawing) order.push_back({-cost.second.seconds, cost.first});
    std::sort(order.begin(), order.end());
    const double ms = 1000.0 / frames;
    std::printf("where the drawing's time goes, ms a frame (every device call timed, which adds to both):\n");
    std::printf("  %-22s %8s %9s %9s\n", "device method", "calls", "renderer", "replay");
    for (const auto& entry : order) {
        const DeviceCallCost& cost = drawing.at(entry.second);
        const auto replayed = replay.find(entry.second);
        std::printf("  %-22s %8.1f %9.3f %9.3f\n", entry.second.c_str(), static_cast<double>(cost.calls) / frames,
                    cost.seconds * ms, replayed == replay.end() ? 0.0 : replayed->second.seconds * ms);
    }
    const double drawingDevice = DeviceSeconds(drawing), replayDevice = DeviceSeconds(replay);
    std::printf("  %-22s %8s %9.3f %9.3f\n", "all device calls", "", drawingDevice * ms, replayDevice * ms);
    std::printf("  %-22s %8s %9.3f %9.3f   (the game's drawing and the renderer's own work; the replay's loop)\n",
                "outside the device", "", (drawingSeconds - drawingDevice) * ms, (replaySeconds - replayDevice) * ms);
    std::printf("  %-22s %8s %9.3f %9.3f\n", "the timed frame", "", drawingSeconds * ms, replaySeconds * ms);
}

// The saucers keep firing: the shields are topped up before they run low, so that the
// fight goes on in the cockpit for every frame timed rather than ending the game.
void KeepRoverInPlay(CGameApp& app) {
    CRover* rover = app.gameData.rover;
    if (!rover) return;
    for (f32 shield : rover->shields)
        if (shield < 500) rover->ResetShields();
}

// The drawing's parts, each drawn alone into a cleared scene and timed until the device
// has finished it, so that the software rasteriser's work counts where it is caused.
void PrintPhases(BenchApp& app, int frames) {
    IRenderer* r = app.GetRenderer();
    CGameData& game = app.gameData;
    const auto inScene = [r](const std::function<void()>& draw) {
        return [r, draw] {
            r->BeginScene();
            r->Clear(true, true);
            draw();
            r->EndScene();
        };
    };
    struct Phase {
        const char* name;
        std::function<void()> work;
    };
    const Phase phases[] = {
        {"clear alone", inScene([] {})},
        {"the Dranth: terrain, hulks, saucers", inScene([&] { game.currentDranth->Render(r); })},
        {"the cockpit frame and its screens", inScene([&] {
             r->SetState(kStateLighting, kValueOff, 0);
             r->SetState(kStateFog, kValueOff, 0);
             r->SetBlendPreset(kBlendAlphaTested);
             DrawCockpit(r, CockpitScreensOn(*game.rover), false);
         })},
        {"the whole drawing, presented", [&] { app.DrawOnly(); }},
    };
    std::printf("the drawing's parts, ms a frame until the device has finished them:\n");
    std::printf("  %-38s %9s %9s\n", "part", "finished", "issued");
    for (const Phase& phase : phases) {
        double issued = 0;
        const double finished = app.renderer.SecondsToFinish(frames, phase.work, &issued);
        std::printf("  %-38s %9.3f %9.3f\n", phase.name, finished * 1000.0 / frames, issued * 1000.0 / frames);
    }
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
    if (!app.renderer.HasDevice()) {
        std::printf("the renderer made no device\n");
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
    for (int i = 0; i < 100000 && cockpit && cockpit->shutterOpening; ++i) {
        KeepRoverInPlay(app);
        app.Frame();
    }
    app.GetRenderer()->SaveScreenshot("cockpit-entering.tga");
    app.Frame();

    // Rounds of the whole frame, then of the drawing alone and of the bare replay of one
    // frame's device calls, recorded after a frame like it so that it starts in the states
    // it leaves. Drawing and replay draw the same scene; the whole frame moves it on, and
    // the next round records it anew.
    const int kRounds = 5;
    u32 failedCalls = 0;
    double whole = 1e30, drawing = 1e30, replay = 1e30;
    std::vector<double> wholeRatios, drawingRatios;
    for (int round = 0; round < kRounds; ++round) {
        const double wholeRound = BestTime(1, [&] {
            for (int i = 0; i < frames; ++i) {
                KeepRoverInPlay(app);
                app.Frame();
            }
        });
        app.DrawOnly();
        app.renderer.CaptureFrame([&] { app.DrawOnly(); });
        const double drawingRound = BestTime(1, [&] {
            for (int i = 0; i < frames; ++i) app.DrawOnly();
        });
        const double replayRound = BestTime(1, [&] {
            for (int i = 0; i < frames; ++i) failedCalls += app.renderer.ReplayBare();
        });
        whole = std::min(whole, wholeRound);
        drawing = std::min(drawing, drawingRound);
        replay = std::min(replay, replayRound);
        wholeRatios.push_back(wholeRound / replayRound);
        drawingRatios.push_back(drawingRound / replayRound);
    }
    if (app.GetTopState() != cockpit) {
        std::printf("the cockpit was left while it was timed: the figures would not be its own\n");
        return 1;
    }
    // A frame of the program's own after the replays, so that the check below draws from
    // the renderer's states rather than the replay's.
    app.Frame();
    size_t pixels = 0;
    const size_t differing = app.renderer.DifferingPixels([&] { app.DrawOnly(); }, &pixels);

    const double ms = 1000.0 / frames;
    std::printf("cockpit frame at %dx%d, Dranth 1 with %d hulks and %d saucers, %d frames\n",
                app.GetRenderer()->GetWidth(), app.GetRenderer()->GetHeight(), kHulks, kSaucers, frames);
    std::printf("whole frame:  %8.1f frames/s  (%.3f ms)   aim: at least %.0f frames/s\n", frames / whole,
                whole * ms, kAimFramesPerSecond);
    std::printf("drawing only: %8.1f frames/s  (%.3f ms)\n", frames / drawing, drawing * ms);
    std::printf("bare replay:  %8.1f frames/s  (%.3f ms)   %u device calls, %u KB of vertices drawn from memory\n",
                frames / replay, replay * ms, static_cast<unsigned>(app.renderer.CallCount()),
                static_cast<unsigned>(app.renderer.VertexBytes() / 1024));
    std::printf("whole frame to bare replay: %5.2fx   aim: at most %.1fx   (rounds:%s)\n",
                Median(wholeRatios), kAimRatio, Listed(wholeRatios).c_str());
    std::printf("drawing to bare replay:     %5.2fx   aim: at most %.1fx   (rounds:%s)\n",
                Median(drawingRatios), kAimRatio, Listed(drawingRatios).c_str());
    if (whole > drawing)
        std::printf("update share of the whole frame: %.0f%%\n", 100.0 * (whole - drawing) / whole);
    else
        std::printf("update share of the whole frame: below the noise of the drawing\n");
    std::printf("replayed picture: %u of %u pixels differ from the renderer's; %u replayed calls failed\n",
                static_cast<unsigned>(differing), static_cast<unsigned>(pixels), static_cast<unsigned>(failedCalls));
    std::printf("calls of the frame:%s\n", Listed(app.renderer.Counts()).c_str());
    std::printf("calls of the frame the replay leaves out:%s\n", Listed(app.renderer.Unreplayed()).c_str());
    PrintBreakdown(app, frames);
    PrintPhases(app, frames);

    // Written at the next present.
    app.GetRenderer()->SaveScreenshot("cockpit.tga");
    app.Frame();
    // The recording holds device objects, which go with the renderer.
    app.renderer.ForgetFrame();
    app.Close();
    return 0;
}
