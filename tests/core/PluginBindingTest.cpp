// Binding plug-ins by file name, against a table of fake libraries, and the console's
// typed lines.
#include "FrameTestApp.h"
#include "quellax/core/NullSound.h"
#include "support/CaptureMonitor.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// A frame whose libraries are the test's: each file name answers an object, or nothing
// when it exports none. Loads and frees go into the call log.
class BindingApp : public FrameTestApp {
public:
    // The address of a Library entry doubles as its HMODULE. Map nodes stay in place when others
    // are added, so a handle remains valid as long as its entry is in the map.
    struct Library {
        std::string file;
        void* object;
    };

    // The object travels as void*, so the caller must first cast it to the interface the app will
    // read it as; with several bases the addresses can differ. A null object stands for a library
    // without the export.
    void AddLibrary(const std::string& file, void* object) { libraries[file] = Library{file, object}; }
    bool IsLoaded(const std::string& file) const { return loaded.count(file) != 0; }

    std::map<std::string, Library> libraries;
    // A multiset, so that a file loaded twice needs two frees before it counts as unloaded.
    std::multiset<std::string> loaded;

protected:
    HMODULE LoadPluginLibrary(const char* file) override {
        auto found = libraries.find(file);
        // An unknown file fails without a log entry, so a "Load." entry means the load succeeded.
        if (found == libraries.end()) return nullptr;
        log.push_back("Load." + found->second.file);
        loaded.insert(file);
        return reinterpret_cast<HMODULE>(&found->second);
    }
    void* GetPluginInterface(HMODULE library) override { return reinterpret_cast<Library*>(library)->object; }
    void FreePluginLibrary(HMODULE library) override {
        if (!library) return;
        const std::string& file = reinterpret_cast<Library*>(library)->file;
        log.push_back("Free." + file);
        // Erasing by iterator removes one load, where erasing by name would remove them all. The
        // file must be loaded at this point, as find() would otherwise return end().
        loaded.erase(loaded.find(file));
    }
};

// Tells of every service added and removed, and of the application events.
class Observer : public IService, public IAppListener {
public:
    // Writes into the app's own call log, so notifications and plug-in calls form one sequence and
    // their order can be compared.
    explicit Observer(CallLog* log) : log_(log) {}
    void OnServiceAdded(const std::string& name, IService*) override { log_->push_back("Added." + name); }
    void OnServiceRemoved(const std::string& name, IService*) override { log_->push_back("Removed." + name); }
    bool OnEvent(const AppEvent& event) override {
        log_->push_back("Event." + std::to_string(event.type));
        return false;
    }

private:
    CallLog* log_;
};

// Watches the environment for one app and unregisters itself before the app goes.
struct Watch {
    // Declare a Watch after its app: locals are destroyed in reverse order, and the destructor
    // still needs the app's listener list.
    explicit Watch(BindingApp& app) : app(app), observer(&app.log) {
        GetEnvironment()->SetService("Observer", &observer);
        app.AppListeners().AddListener(&observer);
    }
    // The environment and the list hold the observer's address, so both registrations must go
    // before the observer member does.
    ~Watch() {
        app.AppListeners().RemoveListener(&observer);
        GetEnvironment()->RemoveService("Observer");
    }
    BindingApp& app;
    Observer observer;
};

// The GUI's part: it joins the listener list of whichever input is registered.
class GuiLike : public IService, public IInputListener {
public:
    void OnServiceAdded(const std::string& name, IService* service) override {
        // The name is checked first because static_cast does not check the type: another service
        // treated as an IInput would be undefined behaviour.
        if (name == "Input") static_cast<IInput*>(service)->AddListener(this);
    }
    void OnServiceRemoved(const std::string& name, IService* service) override {
        // Uses the old input, which works because the removal is announced before the plug-in's
        // library is freed.
        if (name == "Input") static_cast<IInput*>(service)->RemoveListener(this);
    }
    bool OnInput(const InputMessage*) override { return false; }
};


} // namespace

TEST(PluginBinding, EachKindRegistersItsObjectAndTellsTheListeners) {
    BindingApp app;
    // Casting to the interface before the conversion to void* fixes which base address the app
    // gets back.
    app.AddLibrary("r.dll", static_cast<IRenderer*>(&app.renderer));
    app.AddLibrary("s.dll", static_cast<ISound*>(&app.sound));
    app.AddLibrary("m.dll", static_cast<IMusic*>(&app.music));
    app.AddLibrary("i.dll", static_cast<IInput*>(&app.input));
    Watch watch(app);
    IEnvironment* environment = GetEnvironment();

    EXPECT_EQ(&app.renderer, app.SwitchRenderer("r.dll"));
    EXPECT_EQ(&app.sound, app.SwitchSound("s.dll"));
    EXPECT_EQ(&app.music, app.SwitchMusic("m.dll"));
    EXPECT_EQ(&app.input, app.SwitchInput("i.dll"));
    EXPECT_EQ(static_cast<IService*>(&app.renderer), environment->GetService("Renderer"));
    EXPECT_EQ(static_cast<IService*>(&app.sound), environment->GetService("Sound"));
    EXPECT_EQ(static_cast<IService*>(&app.music), environment->GetService("Music"));
    EXPECT_EQ(static_cast<IService*>(&app.input), environment->GetService("Input"));
    // The renderer is bound, not created; music is registered before it is initialised,
    // input after.
    EXPECT_EQ((CallLog{"Load.r.dll", "Added.Renderer", "Event.1", "Load.s.dll", "Added.Sound", "Event.2",
                       "Load.m.dll", "Added.Music", "Music.Initialize", "Event.8", "Load.i.dll", "Input.Initialize",
                       "Added.Input", "Event.3"}),
              Only(app.log, {"Load.", "Added.", "Event.", "Music.", "Input.", "Renderer.Create"}));
    // Each switch also leaves its command in the console log, with the file name as given.
    const std::list<std::string>& console = app.GetLog();
    EXPECT_EQ((std::vector<std::string>{"SwitchRenderer r.dll", "SwitchSound s.dll", "SwitchMusic m.dll",
                                        "SwitchInput i.dll"}),
              std::vector<std::string>(console.begin(), console.end()));

    // Shutdown releases renderer, sound, music and input, each released, unregistered
    // and freed before the next.
    app.log.clear();
    // At shutdown a plug-in is shut down or destroyed first and unregistered second, so the
    // service is still registered while it closes.
    app.Quit();
    EXPECT_EQ((CallLog{"Renderer.Destroy", "Removed.Renderer", "Free.r.dll", "Sound.Shutdown", "Removed.Sound",
                       "Free.s.dll", "Music.Shutdown", "Removed.Music", "Free.m.dll", "Input.Shutdown",
                       "Removed.Input", "Free.i.dll"}),
              Only(app.log, {"Renderer.Destroy", "Removed.", "Free.", "Sound.", "Music.", "Input."}));
    // Each successful load has been matched by a free.
    EXPECT_TRUE(app.loaded.empty());
}

// Runs one row per way a binding can fail. In the table a failed renderer, sound or music load
// still sends its event, while a failed input load or a failed Initialize sends none.
TEST(PluginBinding, FailedBindingsLeaveTheKindUnboundWithALogLine) {
    enum Kind { kRenderer, kSound, kMusic, kInput };
    struct Row {
        const char* name;
        Kind kind;
        const char* library; // what the table holds under "p.dll": "missing", "no export", "object"
        // Makes Initialize return false; it matters for music and input, the two kinds with such a
        // row.
        bool initializeFails;
        // Expected state of the library afterwards: one without the export stays loaded, one whose
        // Initialize failed is freed again.
        bool staysLoaded;
        std::vector<std::string> events;
        // Part of the line that the monitor must have received.
        const char* logged;
    };
    const Row rows[] = {
        {"renderer missing", kRenderer, "missing", false, false, {"Event.1"}, "Cannot load the library p.dll"},
        {"renderer without export", kRenderer, "no export", false, true, {"Event.1"}, "p.dll exports no GetInterface"},
        {"sound missing", kSound, "missing", false, false, {"Event.2"}, "Cannot load the library p.dll"},
        {"sound without export", kSound, "no export", false, true, {"Event.2"}, "p.dll exports no GetInterface"},
        {"music missing", kMusic, "missing", false, false, {"Event.8"}, "Cannot load the library p.dll"},
        {"music without export", kMusic, "no export", false, true, {"Event.8"}, "p.dll exports no GetInterface"},
        {"music failing", kMusic, "object", true, false, {}, "p.dll failed to initialise"},
        {"input missing", kInput, "missing", false, false, {}, "Cannot load the library p.dll"},
        {"input without export", kInput, "no export", false, true, {}, "p.dll exports no GetInterface"},
        {"input failing", kInput, "object", true, false, {}, "p.dll failed to initialise"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Declared before the app so that it is there for whatever the app logs, up to the app's
        // own destruction.
        CaptureMonitor monitor;
        BindingApp app;
        // Indexed by Kind, so the order here must follow the enum. Each pointer is cast to its
        // interface before it becomes void*.
        void* objects[] = {static_cast<IRenderer*>(&app.renderer), static_cast<ISound*>(&app.sound),
                           static_cast<IMusic*>(&app.music), static_cast<IInput*>(&app.input)};
        const std::string library = row.library;
        // "missing" adds no entry, so the load itself fails; "no export" adds an entry with a null
        // object, so the load works and the interface lookup yields null.
        if (library != "missing") app.AddLibrary("p.dll", library == "object" ? objects[row.kind] : nullptr);
        // Both fakes get the same result, since a row switches one kind and the other fake is not
        // initialised.
        app.music.initializeResult = app.input.initializeResult = !row.initializeFails;
        Watch watch(app);
        void* bound = nullptr;
        switch (row.kind) {
        case kRenderer: bound = app.SwitchRenderer("p.dll"); break;
        case kSound: bound = app.SwitchSound("p.dll"); break;
        case kMusic: bound = app.SwitchMusic("p.dll"); break;
        case kInput: bound = app.SwitchInput("p.dll"); break;
        }
        EXPECT_EQ(nullptr, bound);
        EXPECT_EQ(nullptr, app.GetRenderer());
        EXPECT_EQ(nullptr, app.GetSound());
        EXPECT_EQ(nullptr, app.GetMusic());
        EXPECT_EQ(nullptr, app.GetInput());
        EXPECT_EQ(row.events, Only(app.log, {"Event."}));
        EXPECT_EQ(row.staysLoaded, app.IsLoaded("p.dll"));
        // A plug-in registered before its failed Initialize is removed again.
        const CallLog services = Only(app.log, {"Added.", "Removed."});
        // The pair can come from music alone, which is registered before Initialize. Input is
        // registered after a successful Initialize, so its failure leaves no trace here.
        EXPECT_TRUE(services.empty() || services == (CallLog{"Added.Music", "Removed.Music"}));
        for (const char* service : {"Renderer", "Sound", "Music", "Input"})
            EXPECT_EQ(nullptr, GetEnvironment()->GetService(service)) << service;
        EXPECT_TRUE(monitor.HasLineContaining(row.logged));
    }
}

TEST(PluginBinding, SoundSwitchedToNoLibraryIsTheSilentNullSound) {
    BindingApp app;
    app.AddLibrary("s.dll", static_cast<ISound*>(&app.sound));
    Watch watch(app);
    app.SwitchSound("s.dll");
    // Drops the entries of the first switch, so the comparison starts with the release of s.dll.
    app.log.clear();
    EXPECT_EQ(nullptr, app.SwitchSound(nullptr));
    // On a switch the sound is unregistered before its Shutdown, the reverse of the order at Quit.
    // The library is freed last in both cases.
    EXPECT_EQ((CallLog{"Removed.Sound", "Sound.Shutdown", "Free.s.dll", "Event.2"}),
              Only(app.log, {"Removed.", "Sound.", "Free.", "Event."}));
    // The switch returned null, yet GetSound yields the null sound, whose calls answer true. It is
    // not registered as a service, so a lookup of "Sound" finds nothing.
    ISound* sound = app.GetSound();
    ASSERT_EQ(static_cast<ISound*>(GetNullSound()), sound);
    EXPECT_TRUE(sound->Play(7, 0));
    EXPECT_TRUE(sound->PlayLooped(7, 1, 0, 100, 0, 0, 1));
    EXPECT_TRUE(sound->StopAll());
    EXPECT_EQ(nullptr, GetEnvironment()->GetService("Sound"));
    EXPECT_EQ("SwitchSound (null)", app.GetLog().back());
    // A library that fails to load binds no sound at all, not the null sound.
    app.SwitchSound("gone.dll");
    EXPECT_EQ(nullptr, app.GetSound());
}

TEST(PluginBinding, SwitchingTheRendererReleasesTheOldOneFirst) {
    BindingApp app;
    FakeRenderer second;
    // Both renderers write to the same log under the same "Renderer." prefix; the library names
    // show which one an entry belongs to.
    second.calls = &app.log;
    app.AddLibrary("a.dll", static_cast<IRenderer*>(&app.renderer));
    app.AddLibrary("b.dll", static_cast<IRenderer*>(&second));
    Watch watch(app);
    app.SwitchRenderer("a.dll");
    CImageSection cursor;
    cursor.texture = reinterpret_cast<ITexture*>(&second); // any non-null texture of the renderer
    cursor.width = cursor.height = 8;
    // Sets a cursor that depends on the first renderer, so the switch has something to let go of.
    app.SetMouseCursor(cursor, POINT{0, 0}, 0xFFFFFFFF);
    app.log.clear();
    EXPECT_EQ(&second, app.SwitchRenderer("b.dll"));
    EXPECT_EQ((CallLog{"Renderer.Destroy", "Removed.Renderer", "Free.a.dll", "Load.b.dll", "Added.Renderer", "Event.1"}),
              Only(app.log, {"Renderer.Destroy", "Removed.", "Free.", "Load.", "Added.", "Event."}));
    // Nothing of the old renderer is kept: the cursor's texture went with it.
    EXPECT_FALSE(app.IsSoftwareCursorOn());
    app.log.clear();
    // A null name releases the current renderer and loads nothing, but Event.1 is still sent so
    // that listeners learn of the change.
    app.SwitchRenderer(nullptr);
    EXPECT_EQ((CallLog{"Renderer.Destroy", "Removed.Renderer", "Free.b.dll", "Event.1"}),
              Only(app.log, {"Renderer.Destroy", "Removed.", "Free.", "Event."}));
    EXPECT_EQ(nullptr, app.GetRenderer());
}

TEST(PluginBinding, SwitchingInputMovesTheGuiToTheNewPlugin) {
    BindingApp app;
    FakeInput second(&app.log);
    app.AddLibrary("a.dll", static_cast<IInput*>(&app.input));
    app.AddLibrary("b.dll", static_cast<IInput*>(&second));
    GuiLike gui;
    // Registered before the first switch, because the GUI finds the input through the added
    // notification.
    GetEnvironment()->SetService("GUI", &gui);
    app.SwitchInput("a.dll");
    EXPECT_TRUE(app.input.Contains(&gui));
    app.SwitchInput("b.dll");
    EXPECT_FALSE(app.input.Contains(&gui));
    EXPECT_TRUE(second.Contains(&gui));
    // With no new input the GUI is just taken off the old one's list.
    app.SwitchInput(nullptr);
    EXPECT_FALSE(second.Contains(&gui));
    // The GUI is a local, so its address must leave the environment before it goes out of scope.
    GetEnvironment()->RemoveService("GUI");
}

// Shows the order of the rules by lines that could fit two of them. "SwitchRenderer a=b.dll"
// contains "=", so it sets the key "SwitchRenderer a" and binds nothing. "quit" must match
// exactly, and "=x" is ignored because its key is empty.
TEST(Console, TypedLinesFollowTheFirstRuleThatMatches) {
    struct Row {
        const char* line;
        bool quits;
        // Lines the command adds to the console log; empty when nothing is printed.
        std::vector<std::string> printed;
        const char* key; // a key the line sets, and its value
        const char* value;
        bool switchesRenderer;
    };
    const Row rows[] = {
        {"quit", true, {}, nullptr, nullptr, false},
        {" quit", false, {}, nullptr, nullptr, false},
        {"quit now", false, {}, nullptr, nullptr, false},
        {"Difficulty=3", false, {"Difficulty set to 3"}, "Difficulty", "3", false},
        {"Name= a b ", false, {"Name set to  a b "}, "Name", " a b ", false},
        {"Empty=", false, {"Empty set to "}, "Empty", "", false},
        {"=x", false, {}, nullptr, nullptr, false},
        {"SwitchRenderer a=b.dll", false, {"SwitchRenderer a set to b.dll"}, "SwitchRenderer a", "b.dll", false},
        {"SwitchRenderer r.dll", false, {"SwitchRenderer r.dll"}, nullptr, nullptr, true},
        {"SwitchRendererr.dll", false, {}, nullptr, nullptr, false},
        {"reset", false, {"Alpha=1", "Beta=two"}, nullptr, nullptr, false},
        {"set", false, {"Alpha=1", "Beta=two"}, nullptr, nullptr, false},
        {"hello", false, {}, nullptr, nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        BindingApp app;
        app.AddLibrary("r.dll", static_cast<IRenderer*>(&app.renderer));
        CRegistry* global = static_cast<CRegistry*>(GetEnvironment()->GetService("GlobalRegistry"));
        ASSERT_NE(nullptr, global);
        // Added in the order Beta, Alpha, while "set" prints Alpha first: the listing goes by
        // name, not by time of entry.
        global->SetString("Beta", "two");
        global->SetString("Alpha", "1");
        // The log may already hold lines, so the comparison skips this many and looks at the new
        // ones alone.
        const std::size_t before = app.GetLog().size();
        app.OnConsoleEvent(AppEvent(kAppConsoleCommand, row.line));
        EXPECT_EQ(row.quits, app.IsQuitRequested());
        std::vector<std::string> printed(std::next(app.GetLog().begin(), before), app.GetLog().end());
        EXPECT_EQ(row.printed, printed);
        if (row.key) {
            // Must come before the lookup: operator[] would create a missing key with an empty
            // value, and the "Empty=" row would then pass for nothing.
            ASSERT_EQ(1u, global->entries.count(row.key));
            EXPECT_EQ(row.value, global->entries[row.key]);
        }
        // Two entries from the setup plus one if the line set a key, which shows that the other
        // lines, "=x" included, store nothing.
        EXPECT_EQ(2u + (row.key ? 1u : 0u), global->entries.size());
        // The console binds a renderer without creating it.
        EXPECT_EQ(row.switchesRenderer ? &app.renderer : nullptr, app.GetRenderer());
        EXPECT_EQ(0, std::count(app.log.begin(), app.log.end(), "Renderer.Create"));
    }
}

TEST(Console, CommandWordsAreTokenizerKeywordsThatDoNothing) {
    struct RecordingConsole : CConsole {
        // Replaces the handling of a command with a record of its line and token kinds, so the
        // test sees what the tokenizer made of the words.
        void OnCommand(const std::string& line, const std::list<CScanToken>& tokens) override {
            lines.push_back(line);
            for (const CScanToken& token : tokens) kinds.push_back(token.kind);
        }
        std::vector<std::string> lines;
        std::vector<u32> kinds;
    };
    RecordingConsole console;
    for (int word = 0; word < CConsole::kWordCount; ++word)
        EXPECT_EQ(28u + word, console.GetCommandId(static_cast<CConsole::CommandWord>(word)));
    EXPECT_EQ(40u, console.AddCommand("spawn"));
    // "quit" is already a keyword, so adding it gives back its existing id, 28 + 5 = 33, while the
    // new word "spawn" gets 40.
    EXPECT_EQ(33u, console.AddCommand("quit"));
    // A null line is ignored and does not reach OnCommand, as the single recorded line below
    // confirms.
    console.ExecuteCommand(nullptr);
    console.ExecuteCommand("quit spawn");
    EXPECT_EQ(std::vector<std::string>{"quit spawn"}, console.lines);
    EXPECT_EQ((std::vector<u32>{33u, 40u}), console.kinds);
}
