// The frame's loop logic on a clock of the test's own, with fake plug-ins.
#include "FrameTestApp.h"
#include "quellax/core/TextHelpers.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Compares whole entries, so counting "App.FixedStep" leaves "Top.FixedStep" out. Only(), used
// further down, also takes parts such as "Renderer."
std::size_t Count(const CallLog& log, const std::string& call) {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), call));
}

// An application listener with a record in its inbox, so that each drain shows in the log.
class InboxListener : public IAppListener {
public:
    explicit InboxListener(CallLog* log) : log_(log) {}
    bool OnEvent(const AppEvent& event) override {
        log_->push_back(event.type == kAppShuttingDown ? "Listener.ShuttingDown" : "Listener.Drained");
        // Ends the drain: one record per drain.
        return true;
    }
    // One record per expected drain.
    void Refill(int records = 1) {
        // A drain that meets an empty inbox leaves no entry, so a test must put in at least as
        // many records as the drains it wants to see.
        for (int record = 0; record < records; ++record) inbox.push_back(AppEvent(kAppWindowResized));
    }

private:
    CallLog* log_;
};

// Tells of every service that is removed.
class ServiceObserver : public IService {
public:
    explicit ServiceObserver(CallLog* log) : log_(log) {}
    void OnServiceRemoved(const std::string& name, IService*) override { log_->push_back("Removed." + name); }

private:
    CallLog* log_;
};

// One run of the frame loop: frames, steps and updates are parallel lists, and entry i of each
// belongs to frame i.
struct FrameCase {
    const char* name;
    f64 start;
    std::vector<f64> frames; // seconds between frames
    bool consoleOpen;
    std::vector<std::size_t> steps; // fixed steps run in each frame
    std::vector<f32> updates;       // seconds handed to Update in each frame
    f64 carriedAfterFirst;          // time behind that the first frame leaves
};

} // namespace

// A step lasts 0.05 s. After 0.12 s two steps leave 0.02 s; 0.031 s more make 0.051 s, enough for
// one step. A 2 s stall runs the limit of 20 steps, which is 1 s, and drops the other second, so
// 0.04 s then runs none and 0.011 s more makes one. With the console open the expected counts 0,
// 1, 0 are those of each frame by itself: carrying over would give the last frame 0.04 + 0.04 s
// and a step.
TEST(FrameApp, FixedStepsFollowTheClock) {
    // At 864000 s neighbouring f32 values lie 0.0625 s apart, more than a whole step, so a clock
    // kept in f32 could not resolve these frames.
    const f64 days = 10 * 24 * 3600.0;
    // Frame times stay clear of exact step boundaries, where the sum of decimal fractions
    // may land either side.
    const FrameCase cases[] = {
        {"0.12 s runs two steps and carries 0.02 s", 0, {0.12, 0.031}, false, {2, 1}, {0.12f, 0.031f}, 0.02},
        {"a 2 s stall runs 20 steps, drops the rest and hands on 1 s", 0, {2.0, 0.04, 0.011}, false, {20, 0, 1},
         {1.0f, 0.04f, 0.011f}, 0.0},
        {"after days of uptime a step is still 0.05 s", days, {0.12, 0.031, 0.045, 0.01}, false, {2, 1, 0, 1},
         {0.12f, 0.031f, 0.045f, 0.01f}, 0.02},
        {"with the console open the frame time is 0", 0, {0.03, 0.06, 0.04}, true, {0, 1, 0}, {0, 0, 0}, 0.0},
    };
    for (const FrameCase& row : cases) {
        SCOPED_TRACE(row.name);
        FrameTestApp app;
        InboxListener listener(&app.log);
        app.AppListeners().AddListener(&listener);
        app.PushState(new RecordingState("Top", &app.log));
        if (row.consoleOpen) app.ToggleConsole();
        TestClockNow() = row.start;
        app.StartClock();
        for (std::size_t frame = 0; frame < row.frames.size(); ++frame) {
            app.log.clear();
            app.updates.clear();
            listener.Refill();
            TestClockNow() += row.frames[frame];
            app.Frame();
            EXPECT_EQ(row.steps[frame], Count(app.log, "App.FixedStep")) << "frame " << frame;
            ASSERT_EQ(1u, app.updates.size());
            EXPECT_NEAR(row.updates[frame], app.updates[0], 1e-6) << "frame " << frame;
            if (frame == 0 && !row.consoleOpen) {
                // The distance from the step clock to now is the time not yet covered by steps:
                // 0.12 - 2 * 0.05 = 0.02 s.
                EXPECT_NEAR(row.carriedAfterFirst, TestClockNow() - app.StepClock(), 1e-9);
            }
        }
        // The listener is declared after the app and so is destroyed first; it has to leave the
        // list before that.
        app.AppListeners().RemoveListener(&listener);
    }
}

// An inactive window runs no frames: the ten minutes away must not come back as the next
// frame's time, nor as a backlog of fixed steps.
TEST(FrameApp, TimeAwayFromAnInactiveWindowNeverReachesAFrame) {
    FrameTestApp app;
    app.PushState(new RecordingState("Top", &app.log));
    TestClockNow() = 50;
    app.Activate(true);
    app.StartClock();
    TestClockNow() += 0.02;
    app.Frame();
    // Deactivated at 50.02 s, active again at 650.02 s, next frame at 650.05 s: the frame must see
    // 0.03 s.
    app.Activate(false);
    TestClockNow() += 600;
    app.Activate(true);
    app.log.clear();
    app.updates.clear();
    TestClockNow() += 0.03;
    app.Frame();
    ASSERT_EQ(1u, app.updates.size());
    EXPECT_NEAR(0.03f, app.updates[0], 1e-6);
    EXPECT_EQ(0u, Count(app.log, "App.FixedStep"));

    // Activations of a window already active take nothing away.
    app.updates.clear();
    TestClockNow() += 0.04;
    // Were this call to restart the clock, the frame below would report 0 instead of 0.04 s.
    app.Activate(true);
    app.Frame();
    ASSERT_EQ(1u, app.updates.size());
    EXPECT_NEAR(0.04f, app.updates[0], 1e-6);
}

// While the window stays active time away still passes on the clock: a machine asleep
// with the game in front, a dragged window, a program stopped in a debugger. A frame hands
// the states and the application at most the second its fixed steps may run, and the
// frame after it goes on as usual.
TEST(FrameApp, AFrameHandsOnAtMostOneSecondHoweverLongTheWindowWasAway) {
    // The rows close in on the limit from both sides with 0.999 and 1.001 s, then go far beyond it
    // up to 30 days.
    const struct {
        f64 away;
        f32 handedOn;
    } rows[] = {
        {0.5, 0.5f}, {0.999, 0.999f}, {1.0, 1.0f}, {1.001, 1.0f}, {60.0, 1.0f}, {3600.0, 1.0f},
        {41000.0, 1.0f}, {42000.0, 1.0f}, {30 * 24 * 3600.0, 1.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.away);
        FrameTestApp app;
        app.PushState(new RecordingState("Bottom", &app.log));
        app.PushState(new RecordingState("Top", &app.log));
        TestClockNow() = 50;
        app.Activate(true);
        app.StartClock();
        TestClockNow() += row.away;
        app.Frame();
        ASSERT_EQ(1u, app.updates.size());
        EXPECT_NEAR(row.handedOn, app.updates[0], 1e-6);
        auto* top = static_cast<RecordingState*>(app.GetTopState());
        auto* bottom = static_cast<RecordingState*>(app.GetStates().front());
        ASSERT_FALSE(top->updates.empty());
        EXPECT_NEAR(row.handedOn, top->updates.back(), 1e-6);
        EXPECT_EQ(0.0f, bottom->updates.back());
        // 20 steps of 0.05 s make the 1 s limit. Just an upper bound is checked, since a time such
        // as 1.0 s falls right on a step boundary.
        EXPECT_LE(Count(app.log, "App.FixedStep"), 20u);

        app.log.clear();
        app.updates.clear();
        TestClockNow() += 0.02;
        app.Frame();
        ASSERT_EQ(1u, app.updates.size());
        EXPECT_NEAR(0.02f, app.updates[0], 1e-6);
        // One step is allowed because time can be carried: 0.999 s leaves 0.049 s after 19 steps,
        // and 0.02 s more completes the next.
        EXPECT_LE(Count(app.log, "App.FixedStep"), 1u); // no backlog follows
    }
}

TEST(FrameApp, EachFixedStepRunsTheTopStateTheApplicationAndTheInboxes) {
    FrameTestApp app;
    InboxListener listener(&app.log);
    app.AppListeners().AddListener(&listener);
    app.PushState(new RecordingState("Bottom", &app.log));
    app.PushState(new RecordingState("Top", &app.log));
    TestClockNow() = 100;
    app.StartClock();
    app.log.clear();
    // More records than the three drains expected, so that a surplus drain would show.
    listener.Refill(5);
    // 0.11 s holds two steps, with 0.01 s left over.
    TestClockNow() += 0.11;
    app.Frame();
    // Bottom.FixedStep is asked for although none is expected, so a step that reached the lower
    // state would show. The third drain in the list belongs to the frame itself, after its steps.
    const CallLog steps = Only(app.log, {"Top.FixedStep", "Bottom.FixedStep", "App.FixedStep", "Listener."});
    EXPECT_EQ((CallLog{"Top.FixedStep", "App.FixedStep", "Listener.Drained", "Top.FixedStep", "App.FixedStep",
                       "Listener.Drained", "Listener.Drained"}),
              steps);
    app.AppListeners().RemoveListener(&listener);
}

TEST(FrameApp, OneFrameCallsItsPartsInOrder) {
    FrameTestApp app;
    app.BindAll();
    app.PushState(new RecordingState("Bottom", &app.log));
    app.PushState(new RecordingState("Top", &app.log));
    CImageSection cursor;
    cursor.width = 16;
    cursor.height = 16;
    // The hot spot (2, 3) is taken off the mouse position, so a mouse at (100, 50) draws the
    // cursor at (98, 47).
    app.SetMouseCursor(cursor, POINT{2, 3}, 0xFFFFFFFF);
    app.input.mouse = POINT{100, 50};
    TestClockNow() = 5;
    app.StartClock();
    app.log.clear();
    // Less than one step, so no FixedStep entry joins the order below.
    TestClockNow() += 0.02;
    app.Frame();
    // The states update from the bottom up and the application follows them; input is polled
    // before all three, and the cursor is drawn after App.Render, still inside the scene. The key
    // query is the one for the screenshot key.
    EXPECT_EQ((CallLog{"Input.Update", "Input.IsKeyPressed", "Bottom.Update", "Top.Update", "App.Update",
                       "Renderer.BeginScene", "App.Render", "Input.GetMousePosition", "Renderer.DrawImageSection",
                       "Renderer.EndScene", "Renderer.Present"}),
              app.log);
    // The top state gets the frame time, the others 0.
    auto* top = static_cast<RecordingState*>(app.GetTopState());
    auto* bottom = static_cast<RecordingState*>(app.GetStates().front());
    EXPECT_NEAR(0.02f, top->updates.back(), 1e-6);
    EXPECT_EQ(0.0f, bottom->updates.back());
    ASSERT_EQ(1u, app.renderer.sectionPositions.size());
    EXPECT_EQ(98, app.renderer.sectionPositions[0].x);
    EXPECT_EQ(47, app.renderer.sectionPositions[0].y);
}

TEST(FrameApp, AFailedBeginSceneDrawsNothing) {
    FrameTestApp app;
    app.BindAll();
    CImageSection cursor;
    cursor.width = cursor.height = 8;
    app.SetMouseCursor(cursor, POINT{0, 0}, 0xFFFFFFFF);
    // The cursor and the open console would otherwise have something to draw; after the failure
    // neither may, and EndScene and Present are left out too.
    app.ToggleConsole();
    app.renderer.beginSceneResult = false;
    app.StartClock();
    app.log.clear();
    app.Frame();
    const CallLog drawing = Only(app.log, {"Renderer.", "App.Render", "Input.GetMousePosition"});
    EXPECT_EQ(CallLog{"Renderer.BeginScene"}, drawing);
}

TEST(FrameApp, F3SavesNumberedScreenshotsOnlyWithARendererAndAnInput) {
    const std::string shot1 = MakeAppPath("shot1.tga");
    const std::string shot2 = MakeAppPath("shot2.tga");
    FrameTestApp app;
    app.BindAll();
    app.StartClock();
    // One press serves one frame: the second frame finds nothing pending, so three frames with two
    // presses save two files.
    app.input.pendingPresses = {VFrameApp::kScreenshotKey};
    app.Frame();
    app.Frame();
    app.input.pendingPresses = {VFrameApp::kScreenshotKey};
    app.Frame();
    EXPECT_EQ((std::vector<std::string>{shot1, shot2}), app.renderer.screenshots);

    // Without a renderer the key is not even asked for; without an input nothing is saved.
    FrameTestApp noRenderer;
    noRenderer.BindInput();
    noRenderer.input.pendingPresses = {VFrameApp::kScreenshotKey};
    noRenderer.StartClock();
    noRenderer.Frame();
    EXPECT_EQ(0u, Count(noRenderer.log, "Input.IsKeyPressed"));
    FrameTestApp noInput;
    noInput.BindRenderer();
    noInput.StartClock();
    noInput.Frame();
    EXPECT_TRUE(noInput.renderer.screenshots.empty());
}

TEST(FrameApp, ShutdownReleasesInItsOrderAndRunsOnce) {
    CallLog log;
    FrameTestApp app;
    ServiceObserver observer(&app.log);
    // Set as a service, the observer hears of the removals of the others, and the removal at the
    // end of the test takes this local object out again.
    GetEnvironment()->SetService("Observer", &observer);
    InboxListener listener(&app.log);
    app.AppListeners().AddListener(&listener);
    app.BindAll();
    app.PushState(new RecordingState("Bottom", &app.log));
    app.PushState(new RecordingState("Top", &app.log));
    app.log.clear();
    app.Quit();
    // The listeners hear of the shutdown before anything is released, the states leave from the
    // top down, and each plug-in is shut down before its service is removed.
    EXPECT_EQ((CallLog{"Listener.ShuttingDown", "Top.Exit", "Bottom.Exit", "Renderer.Destroy", "Removed.Renderer",
                       "Sound.Shutdown", "Removed.Sound", "Music.Shutdown", "Removed.Music", "Input.Shutdown",
                       "Removed.Input"}),
              Only(app.log, {"Listener.", "Top.Exit", "Bottom.Exit", "Renderer.Destroy", "Removed.", "Sound.",
                             "Music.", "Input."}));
    EXPECT_EQ(nullptr, app.GetRenderer());
    EXPECT_EQ(nullptr, app.GetInput());

    // A later request finds the shutdown done: no second run, no quit flag.
    app.log.clear();
    GetGlobalQueue()->PostEvent("App.ShutDown", 3);
    GetGlobalQueue()->Dispatch();
    app.Quit();
    EXPECT_FALSE(app.IsQuitRequested());
    EXPECT_TRUE(app.log.empty());
    app.AppListeners().RemoveListener(&listener);
    GetEnvironment()->RemoveService("Observer");
}

TEST(FrameApp, AppShutDownSetsTheExitCodeAndTheQuitFlag) {
    FrameTestApp app;
    // The event's number becomes the exit code.
    GetGlobalQueue()->PostEvent("App.ShutDown", 3);
    GetGlobalQueue()->Dispatch();
    EXPECT_TRUE(app.IsQuitRequested());
    EXPECT_EQ(3, app.GetExitCode());
}

TEST(FrameApp, StateRequestsTakeEffectWhenTheFrameDispatchesTheQueue) {
    FrameTestApp app;
    app.StartClock();
    app.PushState(new RecordingState("First", &app.log));
    GetGlobalQueue()->PostEvent("App.PopState", 0);
    // Posting alone changes nothing; the state is still on top until the frame dispatches.
    EXPECT_NE(nullptr, app.GetTopState());
    app.Frame();
    EXPECT_EQ(nullptr, app.GetTopState());
}

TEST(FrameApp, AFrameCarriesOutOnePushAndDeletesTheDroppedOne) {
    FrameTestApp app;
    app.StartClock();
    app.PushState(new RecordingState("Game", &app.log));
    // The address travels as the event's number and the test keeps no copy, so from here on the
    // states are for the application to delete.
    GetGlobalQueue()->PostEvent("App.PushState", reinterpret_cast<uptr>(new RecordingState("Click", &app.log)));
    GetGlobalQueue()->PostEvent("App.PushState", reinterpret_cast<uptr>(new RecordingState("Escape", &app.log)));
    app.Frame();
    ASSERT_EQ(2u, app.GetStates().size());
    // The push posted first wins; the second state is dropped without ever being entered.
    EXPECT_EQ("Click", app.GetTopState()->name);
    EXPECT_EQ(0u, Count(app.log, "Escape.Enter"));
}

TEST(FrameApp, RunWithoutAWindowStartsTheApplicationAndFailsTheStart) {
    CaptureMonitor monitor;
    FrameTestApp app;
    EXPECT_EQ(1, app.Run());
    // InitInstance runs before the window is needed, so the log shows it done even though Run
    // returns 1.
    EXPECT_EQ(1u, Count(app.log, "App.InitInstance"));
    ASSERT_FALSE(app.GetLog().empty());
    EXPECT_EQ("VFrameApp Quellax 1.0 InitInstance done", app.GetLog().back());
    const auto texts = monitor.Texts();
    // A result of 0 means the line begins with this text; what follows it is left open.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& text) { return text.find("[Error]VFrameApp::Run") == 0; }));
}

TEST(FrameApp, AFailedInitInstanceEndsRunWithAnErrorAndANonZeroCode) {
    CaptureMonitor monitor;
    FrameTestApp app;
    app.initResult = false;
    EXPECT_NE(0, app.Run());
    EXPECT_EQ((std::vector<std::string>{"[Error]VFrameApp::Run InitInstance failed, the program ends\n"}),
              monitor.Texts());
}

TEST(FrameApp, InitInstanceTellsTheDisplayListenersTheRendererSize) {
    struct DisplayRecorder : IDisplayListener {
        std::vector<DisplayEvent> events;
        bool OnEvent(const DisplayEvent& event) override {
            events.push_back(event);
            return false;
        }
    } recorder;
    FrameTestApp app;
    app.DisplayListeners().AddListener(&recorder);
    EXPECT_TRUE(app.InitInstance());
    // Without a renderer InitInstance still succeeds but has no size to report.
    EXPECT_TRUE(recorder.events.empty());
    app.BindRenderer();
    app.renderer.width = 800;
    app.renderer.height = 600;
    EXPECT_TRUE(app.InitInstance());
    ASSERT_EQ(1u, recorder.events.size());
    EXPECT_EQ(kDisplaySize, recorder.events[0].type);
    EXPECT_EQ(800u, recorder.events[0].p1);
    EXPECT_EQ(600u, recorder.events[0].p2);
    app.DisplayListeners().RemoveListener(&recorder);
}

TEST(FrameApp, ReleasingTheRendererLeavesNothingThatUsesIt) {
    FrameTestApp app;
    app.BindAll();
    ITexture* texture = nullptr;
    struct Texture : ITexture {
        bool Invalidate() override { return true; }
    } owned;
    owned.format = 7; // A8R8G8B8
    texture = &owned;
    CImageSection cursor;
    cursor.texture = texture;
    cursor.width = cursor.height = 32;
    app.SetMouseCursor(cursor, POINT{0, 0}, 0xFFFFFFFF);
    app.StartClock();
    app.Frame();
    // The cursor's texture has an alpha format, and drawing it picks the alpha-tested preset once.
    EXPECT_EQ(std::vector<int>{kBlendAlphaTested}, app.renderer.blendPresets);

    app.AltLeft();
    EXPECT_EQ(nullptr, app.GetRenderer());
    EXPECT_EQ(nullptr, GetEnvironment()->GetService("Renderer"));
    EXPECT_FALSE(app.IsSoftwareCursorOn());
    // app.renderer is the fake held by the app and outlives the release, so a stray call would
    // land in the log and fail the check below.
    app.log.clear();
    app.Frame();
    app.ToggleConsole();
    app.Frame();
    app.AltLeft(); // a second release has nothing to release
    EXPECT_EQ(0u, Only(app.log, {"Renderer."}).size());
}

TEST(FrameApp, TheConsoleShutsTheInputDownWhileItIsOpenAndTakesTypedLines) {
    struct CommandRecorder : IAppListener {
        std::vector<std::string> lines;
        bool OnEvent(const AppEvent& event) override {
            if (event.type == kAppConsoleCommand) lines.push_back(event.text);
            return false;
        }
    } recorder;
    FrameTestApp app;
    app.BindInput();
    app.AppListeners().AddListener(&recorder);
    app.TypeConsoleCharacter('x'); // closed: not captured
    app.ToggleConsole();
    // a and b are typed, 8 (backspace) takes b away, 7 adds nothing, c follows and 13 (carriage
    // return) sends "ac".
    for (u32 code : {u32('a'), u32('b'), 8u, 7u, u32('c'), 13u}) app.TypeConsoleCharacter(code);
    app.ToggleConsole();
    EXPECT_EQ((CallLog{"Input.Shutdown", "Input.Initialize"}), Only(app.log, {"Input."}));
    EXPECT_EQ(std::vector<std::string>{"ac"}, recorder.lines);
    EXPECT_EQ("", app.GetConsoleLine());
    app.AppListeners().RemoveListener(&recorder);
}

TEST(FrameApp, TheConsoleWordQuitEndsTheProgram) {
    const struct {
        const char* line;
        bool quits;
    } rows[] = {{"quit", true}, {" quit", false}, {"quit now", false}, {"Quit", false}};
    // The word has to match exactly: a leading blank, a further word or a capital letter keeps the
    // program running.
    for (const auto& row : rows) {
        FrameTestApp app;
        app.OnConsoleEvent(AppEvent(kAppConsoleCommand, row.line));
        EXPECT_EQ(row.quits, app.IsQuitRequested()) << row.line;
    }
}

TEST(FrameApp, CommandLinesSplitIntoWords) {
    // Quotes keep blanks inside a word and may make an empty one. An opening quote joins what
    // stands before it, but a closing quote ends the word: ab"c d"e gives "abc d" and "e". A quote
    // left open runs to the end.
    const struct {
        const char* text;
        std::list<std::string> words;
    } rows[] = {
        {"prog \"a b\" c", {"prog", "a b", "c"}},
        {"prog \"a b", {"prog", "a b"}},
        {"prog \"\" c", {"prog", "", "c"}},
        {"  prog   c  ", {"prog", "c"}},
        {"ab\"c d\"e", {"abc d", "e"}},
        {"", {}},
    };
    for (const auto& row : rows) EXPECT_EQ(row.words, VFrameApp::SplitCommandLine(row.text)) << row.text;
}

TEST(FrameApp, ThePrintedLogKeepsTheNewest49Lines) {
    FrameTestApp app;
    for (int line = 1; line <= 60; ++line) app.Print("line %d", line);
    // Of 60 lines the oldest 11 drop out, which leaves 12 to 60, 49 lines.
    ASSERT_EQ(49u, app.GetLog().size());
    EXPECT_EQ("line 12", app.GetLog().front());
    EXPECT_EQ("line 60", app.GetLog().back());
    app.Print("%s", std::string(4000, 'x').c_str());
    EXPECT_EQ(2999u, app.GetLog().back().size());
}

namespace {

// An asset loader registered as "AssetLoader" with one stored holder per kind.
struct AssetFixture {
    // Declared first and so destroyed last, after the holders its entries point to; the destructor
    // therefore clears those pointers.
    CAssetLoader loader;
    CAssetHolder image, section, font, sound;
    CMeshAssetHolder mesh;
    struct Texture : ITexture {
        bool Invalidate() override { return true; }
    } texture;
    IFont fontObject;
    IVertexBuffer* buffer = reinterpret_cast<IVertexBuffer*>(&texture); // compared, never called

    AssetFixture() {
        image.texture = &texture;
        section.section.texture = &texture;
        section.section.width = 32;
        section.section.height = 16;
        font.font = &fontObject;
        sound.sound = 0x1234;
        // With a single vertex the bounding box's far corner is (1, 2, 3), which gives the 3
        // expected for max.z.
        mesh.mesh.AddVertex(1, 2, 3);
        mesh.mesh.ComputeBoundingBox();
        mesh.buffer = buffer;
        loader.entries[kAssetImage]["Cursor.Image"].object = &image;
        loader.entries[kAssetImageSection]["ArrowPointer"].object = &section;
        // The [] operator alone makes an entry whose object is not set here: a name known to the
        // loader with nothing stored.
        loader.entries[kAssetImageSection]["Declared.Only"];
        loader.entries[kAssetFont]["Font.Text"].object = &font;
        loader.entries[kAssetSound]["Button"].object = &sound;
        loader.entries[kAssetMesh]["Saucer"].object = &mesh;
        GetEnvironment()->SetService("AssetLoader", &loader);
    }
    ~AssetFixture() {
        for (auto& names : loader.entries)
            for (auto& entry : names.second) entry.second.object = nullptr;
        GetEnvironment()->RemoveService("AssetLoader");
    }
};

} // namespace

TEST(FrameApp, AssetAccessorsReadWhatThePluginsStored) {
    FrameTestApp app;
    {
        CaptureMonitor monitor;
        EXPECT_EQ(0, app.GetImageSection("ArrowPointer").width); // no loader: no log line
        EXPECT_EQ(nullptr, app.GetFont("Font.Text"));
        EXPECT_TRUE(monitor.Texts().empty());
    }
    AssetFixture assets;
    CaptureMonitor monitor;
    const CImageSection arrow = app.GetImageSection("ArrowPointer");
    EXPECT_EQ(&assets.texture, arrow.texture);
    EXPECT_EQ(32, arrow.width);
    EXPECT_EQ(&assets.texture, app.GetImage("Cursor.Image"));
    EXPECT_EQ(&assets.fontObject, app.GetFont("Font.Text"));
    EXPECT_EQ(0x1234u, app.GetSoundAsset("Button"));
    // A missing sound or mesh gives 0 or null without a log line; a missing section is reported,
    // as the loop below shows.
    EXPECT_EQ(0u, app.GetSoundAsset("Missing"));
    EXPECT_EQ(assets.buffer, app.GetMeshObject("Saucer"));
    ASSERT_NE(nullptr, app.GetMesh("Saucer"));
    EXPECT_EQ(3.0f, app.GetMeshBounds("Saucer").max.z);
    EXPECT_EQ(nullptr, app.GetMesh("Missing"));
    EXPECT_TRUE(monitor.Texts().empty());

    for (const char* name : {"Declared.Only", "Missing"}) {
        // Each name is expected to log one line of its own, so the lines of the name before must
        // go.
        monitor.Clear();
        const CImageSection missing = app.GetImageSection(name);
        EXPECT_EQ(0, missing.width);
        EXPECT_EQ(0, missing.height);
        EXPECT_EQ(std::vector<std::string>{std::string("[Error]VFrameApp:Section Section (") + name + ") not found\n"},
                  monitor.Texts());
    }
}

TEST(FrameApp, ShutdownEmptiesAndRemovesTheAssetLoader) {
    FrameTestApp app;
    CAssetLoader loader;
    loader.entries[kAssetText]["Story"];
    // The loader is a local object: the shutdown may empty it and take it off the services, but
    // the test still reads it afterwards.
    GetEnvironment()->SetService("AssetLoader", &loader);
    app.Quit();
    EXPECT_TRUE(loader.entries.empty());
    EXPECT_EQ(nullptr, GetEnvironment()->GetService("AssetLoader"));
}

TEST(FrameApp, TheMonitorSetsEntriesOfTheFramesOwnSettings) {
    FrameTestApp app;
    const std::string command = "[set]Difficulty=3";
    // The + 1 counts the closing zero as part of the command.
    app.ApplyMonitorCommand(command.c_str(), static_cast<u32>(command.size() + 1));
    const std::string garbage = "Difficulty=4";
    app.ApplyMonitorCommand(garbage.c_str(), static_cast<u32>(garbage.size() + 1));
    // Still 3: the text without the [set] prefix changed nothing.
    EXPECT_EQ(3, app.GetInt("Difficulty"));
    // The cast goes through CRegistry to compare with the IService address of that base.
    EXPECT_EQ(static_cast<IService*>(static_cast<CRegistry*>(&app)), GetEnvironment()->GetService("GlobalRegistry"));
}

namespace {

// The GUI manager as the frame relies on it: it registers as "GUI" and follows the input
// plug-in's service into and out of the plug-in's listener list.
class FakeGui : public IService, public IInputListener {
public:
    explicit FakeGui(CallLog* log) : log_(log) { GetEnvironment()->SetService("GUI", this); }
    ~FakeGui() { GetEnvironment()->RemoveService("GUI"); }
    void OnServiceAdded(const std::string& name, IService* service) override {
        if (name != "Input") return;
        input_ = static_cast<IInput*>(service);
        input_->AddListener(this);
        log_->push_back("Gui.Listening");
    }
    void OnServiceRemoved(const std::string& name, IService* service) override {
        // The second condition covers a removal for which no input was ever noted; RemoveListener
        // would then be called on a null pointer.
        if (name != "Input" || !input_) return;
        input_->RemoveListener(this);
        input_ = nullptr;
        log_->push_back("Gui.Stopped");
    }
    bool OnInput(const InputMessage* message) override {
        log_->push_back("Gui.Input." + std::to_string(message->type));
        return false;
    }

private:
    CallLog* log_;
    IInput* input_ = nullptr;
};

} // namespace

TEST(FrameApp, TheGuiFollowsTheInputServiceUntilTheShutdownReleasesIt) {
    FrameTestApp app;
    // Created before the input is bound, so that the GUI is already a service when "Input" is
    // added.
    FakeGui gui(&app.log);
    app.BindInput();
    InputMessage key;
    key.type = kInputKeyDown;
    app.input.Dispatch(&key);
    app.Quit();
    // No second Gui.Input entry may follow, since the GUI has left the list by now.
    app.input.Dispatch(&key);
    // The plug-in is shut down before the GUI hears of the removal, so its listener list must
    // still work after Shutdown.
    EXPECT_EQ((CallLog{"Gui.Listening", "Gui.Input.7", "Input.Shutdown", "Gui.Stopped"}),
              Only(app.log, {"Gui.", "Input.Shutdown"}));
}

TEST(FrameApp, TheConsoleDrawsNewestLinesFirstOnceItHasAFont) {
    FrameTestApp app;
    app.BindRenderer();
    app.renderer.height = 100;
    for (int line = 1; line <= 12; ++line) app.Print("line %d", line);
    app.ToggleConsole();
    app.TypeConsoleCharacter('q');
    app.StartClock();
    app.Frame();
    EXPECT_TRUE(app.renderer.texts.empty()); // the first frame makes the font
    app.Frame();
    // From 100 - 30 upwards in steps of 14 while the line is not above -14.
    std::vector<std::string> texts;
    std::vector<int> rows;
    for (const auto& text : app.renderer.texts) {
        texts.push_back(text.text);
        rows.push_back(text.y);
    }
    // The typed line comes last, with an underscore after what has been typed.
    EXPECT_EQ((std::vector<std::string>{"line 12", "line 11", "line 10", "line 9", "line 8", "line 7", "line 6", "q_"}),
              texts);
    EXPECT_EQ((std::vector<int>{70, 56, 42, 28, 14, 0, -14, 465}), rows);
    // Two frames ran but one preset is recorded, as the first had no font and drew no text.
    EXPECT_EQ(std::vector<int>{kBlendAlphaTested}, app.renderer.blendPresets);
}
