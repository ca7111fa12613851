// Every screen under a storm of random input on the frame pump: key presses and releases,
// mouse moves, clicks, drags, F3 and Alt+Enter, as the frame sees them through the fake
// input plug-in and the window procedure. After every frame the stack of screens must be
// well-formed and the log free of "[Error]" lines; a watchdog thread ends the program
// when the frame count stops moving. A failure names its seed and event index:
//   STORM_SEED=1234 STORM_EVENTS=10000 screens_storm_tests --gtest_filter='*GSMenu*'
// replays it (the game's own rand() is never seeded, so one test alone replays exactly).
#include "support/CaptureMonitor.h"
#include "support/CockpitBench.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/EventQueue.h"
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
const UINT WM_SYSKEYDOWN = 0x0104;
const WPARAM VK_RETURN = 0x0D;
#endif

namespace {

const int kEventsPerScreen = 10000;
// A 32-bit test on a kernel without 32-bit support runs under an emulator (cmake/host-run.sh
// says so in QUELLAX_EMULATED), a dozen times slower under the sanitizers: there each
// storm runs its first events only, and says so. The whole storm runs in the Windows build
// and wherever the machine runs 32-bit programs itself.
const int kEmulatedEvents = 2500;
// The splash and loading screens' storms build the Dranths' terrain again at every restart;
// under the emulator its address space gives out after some dozen loads, so fewer there.
const int kEmulatedLoadingEvents = 600;
// Deeper than any way through the screens goes (menu, cockpit, pause menu and a page
// over it); more means a screen pushes without popping.
const size_t kDeepestStack = 4;

// The storm's own generator (xorshift64*), so that a seed replays the same events
// whatever else in the process draws from rand().
class StormRandom {
public:
    explicit StormRandom(u64 seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    u32 Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return static_cast<u32>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
    }
    // 0 .. count-1
    u32 Below(u32 count) { return Next() % count; }
    s32 Between(s32 low, s32 high) { return low + static_cast<s32>(Below(static_cast<u32>(high - low + 1))); }

private:
    u64 state_;
};

// Ends the program when the frame count stands still for too long: a screen caught in a
// loop inside one frame never returns to the storm to fail an assertion.
class FrameWatchdog {
public:
    // label names the storm in the message of a hang.
    FrameWatchdog(std::chrono::seconds limit, const std::string& label)
        : limit_(limit), label_(label), thread_([this] { Watch(); }) {}
    ~FrameWatchdog() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    // After every frame, with the index of the event the storm has come to.
    void Tick(int event) {
        std::lock_guard<std::mutex> lock(mutex_);
        ++frames_;
        event_ = event;
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        u64 seen = frames_;
        while (!done_) {
            if (wake_.wait_for(lock, limit_, [this] { return done_; })) return;
            if (frames_ == seen) {
                std::fprintf(stderr, "storm watchdog: no frame for %d s after %s event %d\n",
                             static_cast<int>(limit_.count()), label_.c_str(), event_);
                std::fflush(stderr);
                std::_Exit(3);
            }
            seen = frames_;
        }
    }

    std::chrono::seconds limit_;
    const std::string label_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    u64 frames_ = 0;
    int event_ = 0;
    std::thread thread_;
};

// The sections the GUI's arrows and check boxes, the ship's panels, the cockpit's screens
// and the configuration's pages draw, beside the screens' and the cockpit's: a storm
// reaches every state of every control.
std::vector<std::string> StormAssets() {
    std::vector<std::string> assets;
    std::vector<std::string> names = {"GUI.Check", "GUI.CheckChecked", "Deco.ScreenGlow", "Ground.1",
                                      "Icon.Controls", "Icon.Difficulty", "Icon.Sound", "Laser.Glow",
                                      "Module.OriginShip", "Module.Shield", "Move.Forward", "Move.Left",
                                      "Move.Right", "Move.SpeedDot", "Move.Stop", "Screen.Movement",
                                      "Screen.Power", "Screen.Static", "Screen.Testbild", "Ship.HulkRadar",
                                      "Ship.LeftRightButton", "Ship.ModuleGUI1", "Ship.ModuleGUI2",
                                      "Ship.ModuleGUI3", "Ship.ScreenGUI", "Icon.LeaveShip", "Icon.Morvane",
                                      "Icon.Stay", "Icon.Analysis", "Icon.Dismantle", "Deco.ShatteredGlass"};
    for (const char* arrow : {"Up", "Down", "Left", "Right"})
        for (const char* look : {"_MO", "_DN"}) names.push_back(std::string("GUI.Arrow") + arrow + look);
    for (const std::string& name : names)
        assets.push_back("<Section Type=\"ImageSection\" Name=\"" + name +
                         "\" Image=\"GUI\" X=\"0\" Y=\"0\" W=\"20\" H=\"20\"/>");
    return assets;
}

// How a storm reaches its screen on a fresh started application.
typedef void (*Prepare)(CockpitBench& bench, const char* screen);

void ShowByName(CockpitBench& bench, const char* screen) { bench.Show(screen); }
void LeaveSplashAlone(CockpitBench&, const char*) {}
void EnterCockpit(CockpitBench& bench, const char*) { bench.EnterCockpit(); }
void PushOverCockpit(CockpitBench& bench, const char* screen) {
    bench.EnterCockpit();
    bench.Request("App.PushState", screen);
}
// A game in progress (or just ended), with a score that ranks.
void InAGame(CockpitBench& bench, const char* screen) {
    bench.game.gameMode = kModeClassic;
    bench.game.rover = new CRover;
    bench.game.rover->score = 5000;
    bench.Show(screen);
}

struct StormScreen {
    const char* name;
    Prepare prepare;
    int emulatedEvents = kEmulatedEvents;
};

void PrintTo(const StormScreen& screen, std::ostream* out) { *out << screen.name; }

// One row per screen in the class registry; a screen that lands joins with its row.
const StormScreen kStormScreens[] = {
    {"GSSplashScreen", LeaveSplashAlone, kEmulatedLoadingEvents},
    {"GSInitProgress", ShowByName, kEmulatedLoadingEvents},
    {"GSMenu", ShowByName},
    {"GSAbout", ShowByName},              {"GSHighscore", ShowByName},    {"GSIntro", ShowByName},
    {"GSGame", EnterCockpit},             {"GSSubMenu", PushOverCockpit}, {"GSGameOver", InAGame},
    {"GSEnterName", InAGame},             {"GSConfig", ShowByName},       {"GSLoadGame", ShowByName},
    {"GSSaveGame", InAGame},              {"GSShip", InAGame},
};

// The storm's keys, as scan codes (the key codes of the fake plug-in are the same):
// Escape, Enter, Space, Tab, Backspace, the arrows, a few letters and digits, the
// keypad's Enter, F1, F11 and the mouse button codes the cockpit asks for.
const u32 kStormKeys[] = {1, 28, 57, 15, 14, 200, 203, 205, 208, 16, 30, 31, 32, 44, 2, 3, 11, 156, 59, 87, 216, 217};
const u32 kScreenshotScanCode = 61;

class Storm {
public:
    Storm(const StormScreen& screen, u64 seed, int events)
        : screen_(screen), seed_(seed), events_(events), random_(seed) {}

    // Runs every event; answers "" or what went wrong, with the seed and event index.
    std::string Run(FrameWatchdog& watchdog) {
        Restart();
        for (event_ = 0; event_ < events_; ++event_) {
            Send();
            // A few events reach a frame together, as they do in a busy frame.
            if (random_.Below(3) == 0) {
                bench_->app.Frame(0.01f + 0.01f * static_cast<f32>(random_.Below(20)));
                watchdog.Tick(event_);
                const std::string fault = Check();
                if (!fault.empty()) return Where() + ": " + fault;
                // Quit ends the program: the storm goes on in a new one.
                if (bench_->app.IsQuitRequested()) Restart();
            }
        }
        return std::string();
    }

private:
    std::string Where() const {
        std::ostringstream text;
        text << screen_.name << " seed " << seed_ << " event " << event_ << " (top "
             << (bench_ ? bench_->TopName() : std::string("?")) << ")";
        return text.str();
    }

    void Restart() {
        if (bench_) std::printf("storm: %s quit the program; a new one goes on\n", Where().c_str());
        bench_.reset();
        monitor_.Clear();
        bench_.reset(new CockpitBench(folder_));
        // Nothing reads the fakes' records, and thousands of frames of them would fill
        // a 32-bit address space.
        bench_->app.StopRecording();
        screen_.prepare(*bench_, screen_.name);
        buttons_ = 0;
        held_.clear();
    }

    void Message(u32 type, u32 keyOrY, s32 x, u32 extra) {
        InputMessage message;
        message.type = type;
        if (type == kInputKeyDown || type == kInputKeyUp) message.key = static_cast<u16>(keyOrY);
        else message.y = static_cast<s16>(keyOrY);
        message.x = static_cast<s16>(x);
        if (type == kInputCharacter) message.character = static_cast<u16>(extra);
        else message.buttons = extra;
        bench_->app.input.Dispatch(&message);
    }

    void Mouse(s32 x, s32 y) {
        bench_->app.input.mouse = POINT{x, y};
        Message(kInputMouse, static_cast<u32>(y), x, buttons_);
    }

    // Mostly on the screen, sometimes just off its edges.
    s32 X() { return random_.Between(-20, 660); }
    s32 Y() { return random_.Between(-20, 500); }

    void Press(u32 key) {
        FakeInput& input = bench_->app.input;
        input.pendingPresses.insert(key);
        input.heldKeys.insert(key);
        held_.insert(key);
        Message(kInputKeyDown, key, 0, 0);
        if (random_.Below(2)) Message(kInputCharacter, 0, 0, random_.Between(32, 126));
    }

    void Release(u32 key) {
        bench_->app.input.heldKeys.erase(key);
        held_.erase(key);
        Message(kInputKeyUp, key, 0, 0);
    }

    void Send() {
        FakeInput& input = bench_->app.input;
        switch (random_.Below(10)) {
            case 0:
            case 1: Press(kStormKeys[random_.Below(sizeof kStormKeys / sizeof kStormKeys[0])]); break;
            case 2:
                if (!held_.empty()) {
                    auto key = held_.begin();
                    std::advance(key, random_.Below(static_cast<u32>(held_.size())));
                    Release(*key);
                }
                break;
            case 3:
            case 4: Mouse(X(), Y()); break;
            case 5:
            case 6: { // a click
                Mouse(X(), Y());
                const u32 button = random_.Below(4) == 0 ? 2u : 1u;
                input.pendingPresses.insert(button == 1 ? 216u : 217u);
                buttons_ |= button;
                Mouse(input.mouse.x, input.mouse.y);
                buttons_ &= ~button;
                Mouse(input.mouse.x, input.mouse.y);
                break;
            }
            case 7: // a drag: pressed here, moved, released there
                Mouse(X(), Y());
                buttons_ |= 1;
                Mouse(input.mouse.x, input.mouse.y);
                for (u32 step = random_.Below(4); step > 0; --step) Mouse(X(), Y());
                buttons_ &= ~1u;
                Mouse(X(), Y());
                break;
            case 8: input.pendingPresses.insert(kScreenshotScanCode); break;
            case 9: bench_->app.WindowProc(WM_SYSKEYDOWN, VK_RETURN, LPARAM(1) << 29); break;
        }
    }

    std::string Check() {
        for (const std::string& line : monitor_.Texts())
            if (line.find("[Error]") != std::string::npos) {
                // The storm's game folder has only the sections it declares.
                const bool bench = line.find("Section (") != std::string::npos && line.find("not found") != std::string::npos;
                return "the log says " + line + (bench ? " (a section StormAssets should declare?)" : "");
            }
        const std::list<CGameState*>& states = bench_->app.GetStates();
        if (states.empty() && !bench_->app.IsQuitRequested()) return "no screen is left";
        if (states.size() > kDeepestStack) return std::to_string(states.size()) + " screens are stacked";
        std::set<const CGameState*> seen;
        for (const CGameState* state : states) {
            if (!state) return "a null screen is stacked";
            if (!seen.insert(state).second) return state->name + " is stacked twice";
            if (state->host != &bench_->app) return state->name + " belongs to no host";
            if (state->name.empty()) return "a screen without a name is stacked";
        }
        monitor_.Clear();
        return std::string();
    }

    const StormScreen& screen_;
    const u64 seed_;
    const int events_;
    StormRandom random_;
    CaptureMonitor monitor_;
    // One game folder for every program the storm starts, as a player's stays between
    // runs: the next start finds the settings, scores and terrain caches the last one left.
    GameFolder folder_{CockpitAssets(StormAssets())};
    std::unique_ptr<CockpitBench> bench_;
    u32 buttons_ = 0;
    std::set<u32> held_;
    int event_ = 0;
};

u64 StormSeed(const char* screen) {
    if (const char* chosen = std::getenv("STORM_SEED")) return std::strtoull(chosen, nullptr, 10);
    // A fixed seed per screen by default: every run tries the same storms.
    u64 seed = 1469598103934665603ull;
    for (const char* c = screen; *c; ++c) seed = (seed ^ static_cast<u8>(*c)) * 1099511628211ull;
    return seed % 1000000007ull;
}

// STORM_EVENTS chooses the count; the events of a shorter storm are the first ones of the
// whole storm of the same seed.
int StormEvents(const StormScreen& screen) {
    if (const char* chosen = std::getenv("STORM_EVENTS")) return std::atoi(chosen);
    const char* emulated = std::getenv("QUELLAX_EMULATED");
    if (!emulated || !*emulated) return kEventsPerScreen;
    std::printf("storm: %s runs the first %d of its %d events: this 32-bit test runs under an emulator here "
                "(the whole storm runs in the Windows build and where the machine runs 32-bit programs)\n",
                screen.name, screen.emulatedEvents, kEventsPerScreen);
    return screen.emulatedEvents;
}

class ScreenStorm : public ::testing::TestWithParam<StormScreen> {};

TEST_P(ScreenStorm, SurvivesTenThousandRandomEvents) {
    const StormScreen& screen = GetParam();
    const u64 seed = StormSeed(screen.name);
    FrameWatchdog watchdog(std::chrono::seconds(120), std::string(screen.name) + " seed " + std::to_string(seed));
    const int events = StormEvents(screen);
    Storm storm(screen, seed, events);
    const std::string fault = storm.Run(watchdog);
    EXPECT_EQ("", fault) << "replay: STORM_SEED=" << seed << " STORM_EVENTS=" << events << " --gtest_filter='*"
                         << screen.name << "*'";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenStorm, ::testing::ValuesIn(kStormScreens),
                         [](const ::testing::TestParamInfo<StormScreen>& info) { return std::string(info.param.name); });

// A screen in the class registry that no storm reaches is untested against random input:
// it needs its row above.
TEST(ScreenStormTable, NamesEveryRegisteredScreen) {
    std::set<std::string> stormed;
    for (const StormScreen& screen : kStormScreens) stormed.insert(screen.name);
    for (const auto& entry : GetClassRegistry().classes) {
        IObject* object = entry.second();
        const bool isScreen = dynamic_cast<CGameState*>(object) != nullptr;
        delete object;
        if (isScreen) {
            EXPECT_TRUE(stormed.count(entry.first)) << entry.first << " has no storm row";
        }
    }
}

} // namespace
