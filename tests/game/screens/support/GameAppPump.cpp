/*
 * Lays out a game folder on disk and steps the application in it by hand, on a clock that moves
 * when Frame adds to it. The folders and asset project must stand before Start, because
 * InitInstance reads from them. The application is given the address of a fake where it expects a
 * library handle, and GetPluginInterface turns that address back into the interface. The fakes'
 * creation and release callbacks load and drop the fake assets, so these follow the application's
 * own start-up and shutdown.
 */
#include "GameAppPump.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/FileSystem.h"
#include "quellax/core/TextHelpers.h"

const std::vector<std::string> kBasicAssets = {
    "<Font Type=\"Font\" Name=\"Font.Text\" File=\"data\\text.fnt\"/>",
    "<Sound Type=\"Sound\" Name=\"Button\" File=\"sounds\\button.wav\"/>",
    "<Sound Type=\"Sound\" Name=\"GUI.Select\" File=\"sounds\\select.wav\"/>",
    "<Image Type=\"Image\" Name=\"GUI\" File=\"images\\gui.tga\"/>",
    "<Section Type=\"ImageSection\" Name=\"ArrowPointer\" Image=\"GUI\" X=\"0\" Y=\"0\" W=\"32\" H=\"32\"/>",
};

namespace {

const char* const kProjectFile = "morvane dranth.assetproject";

// One clock for the whole process, kept inside a function so that it exists at first use. It is
// not set back between applications: after 20 frames of 0.05 the next TestGameApp starts at about
// 1001, not at 1000.
f64& PumpClock() {
    static f64 now = 1000.0;
    return now;
}
f64 ReadPumpClock() { return PumpClock(); }

std::string FileName(const char* path) { return TextAfter(path ? path : "", '\\'); }

std::string ReadWholeFile(const std::string& path) {
    CFileStream stream;
    // A file that does not open gives the same answer as an empty one; Exists tells the two apart.
    if (!stream.Open(path.c_str(), 1)) return std::string();
    std::string bytes(std::size_t(stream.GetSize()), '\0');
    const u32 read = bytes.empty() ? 0 : stream.ReadBytes(&bytes[0], u32(bytes.size()));
    // Cut to what was really read, so that a short read leaves no zero bytes at the end.
    bytes.resize(read);
    return bytes;
}

} // namespace

GameFolder::GameFolder(const std::vector<std::string>& assets)
    : data(MakeAppPath("data")), savegames(MakeAppPath("savegames")), images(MakeAppPath("images")) {
    WriteAssetProject(assets);
}

GameFolder::GameFolder(const GeneratedGameFolder& generated)
    : data(MakeAppPath("data")), savegames(MakeAppPath("savegames")), images(MakeAppPath("images")) {
    WriteFile(kProjectFile, ReadWholeFile(generated.path + "\\" + kProjectFile));
    // The files of the generated folder's list (tools/make-content.sh), not whatever else lies
    // in its folders: what a game played there wrote (settings, mesh caches) is no content.
    const std::string list = ReadWholeFile(generated.path + "\\.content-files");
    // A last line without a newline counts too. For "data/a.txt\nimages/" the first end is 10, the
    // next search starts at 11 and finds no newline, so end becomes the size, 18, and at = 19 ends
    // the loop.
    for (std::size_t at = 0, end; at < list.size(); at = end + 1) {
        end = list.find('\n', at);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(at, end - at);
        // Blank lines and folder entries, which end in a slash, are passed over. The test for
        // empty has to come first, since back() may not be called on an empty string.
        const bool listedFile = !name.empty() && name.back() != '/' &&
                                (name.compare(0, 5, "data/") == 0 || name.compare(0, 7, "images/") == 0);
        if (!listedFile) continue;
        for (char& c : name)
            if (c == '/') c = '\\';
        WriteFile(name, ReadWholeFile(generated.path + "\\" + name));
    }
}

// The project file lies beside the three scratch folders, not in one, so their removal would leave
// it behind.
GameFolder::~GameFolder() { RemoveFile(kProjectFile); }

// The lines go in as they are, without escaping, so each must already be well-formed XML.
void GameFolder::WriteAssetProject(const std::vector<std::string>& assets) {
    std::string text = "<?xml version=\"1.0\"?>\n<AssetProject>\n<AssetGroup Name=\"Test\">\n";
    for (const std::string& line : assets) text += line + "\n";
    text += "</AssetGroup>\n</AssetProject>\n";
    WriteFile(kProjectFile, text);
}

void GameFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    CFileStream stream;
    // The name is an argument to "%s" and not the format itself, so a percent sign in it stays a
    // plain character. If the file does not open, nothing is written and the caller is not told.
    if (stream.Open(MakeAppPath("%s", name.c_str()), 2)) stream.WriteBytes(bytes.data(), u32(bytes.size()));
}

std::string GameFolder::ReadFile(const std::string& name) const { return ReadWholeFile(MakeAppPath("%s", name.c_str())); }

bool GameFolder::Exists(const std::string& name) const {
    CFileStream stream;
    return stream.Open(MakeAppPath("%s", name.c_str()), 1);
}

void GameFolder::RemoveFile(const std::string& name) const { FileSystem::RemoveFile(MakeAppPath("%s", name.c_str())); }

// The callbacks run later, when the renderer and the sound are started or shut down, and reach
// assets through this. The clock is replaced here because Start already reads it.
TestGameApp::TestGameApp() : input(&log), sound(&log), music(&log) {
    renderer.calls = &log;
    renderer.onCreate = [this](IEnvironment* environment) { assets.LoadRendererAssets(environment); };
    renderer.onRelease = [this] { assets.ReleaseRendererAssets(); };
    sound.onInitialize = [this](IEnvironment* environment) { assets.LoadSounds(environment); };
    sound.onShutdown = [this] { assets.ReleaseSounds(); };
    SetClock(&ReadPumpClock);
}

TestGameApp::~TestGameApp() {
    // Done here and not left to the base class: the fakes and assets are members, already
    // destroyed when the base destructor runs.
    ShutDown();
    // The program's one application stays a queue listener until the process ends; the
    // tests build one after the other.
    GetGlobalQueue()->RemoveListener(this);
    GetGlobalQueue()->Dispatch();
}

bool TestGameApp::Start() {
    AppListeners().AddListener(this);
    const bool started = InitInstance();
    // Both times are set to the pump clock after the start-up, so the first Frame counts from
    // here.
    lastTime_ = stepClock_ = clock_();
    return started;
}

void TestGameApp::Frame(f32 seconds) {
    // The clock moves before the frame runs, so the frame already sees its own seconds as passed.
    PumpClock() += seconds;
    RunFrame();
}

void TestGameApp::Frames(int count, f32 seconds) {
    for (int i = 0; i < count; ++i) Frame(seconds);
}

void TestGameApp::Close() {
    ShutDown();
    ExitInstance();
}

void TestGameApp::StopRecording() {
    renderer.recording = input.recording = sound.recording = music.recording = false;
}

// The handle is the address of a fake, good only for comparing in GetPluginInterface. A path
// ending in "\\Sonavel.dll" gives &sound. Both input libraries share one fake, so loading both
// records two names for one handle. Missing and unknown libraries answer null and are not
// recorded.
HMODULE TestGameApp::LoadPluginLibrary(const char* file) {
    const std::string name = FileName(file);
    if (missingLibraries.count(name)) return nullptr;
    void* token = nullptr;
    if (name == "Lumavex.dll") token = &renderer;
    if (name == "Tactor.dll" || name == "Keymire.dll") token = &input;
    if (name == "Sonavel.dll") token = &sound;
    if (name == "Melodrin.dll") token = &music;
    if (token) loadedLibraries.push_back(name);
    return static_cast<HMODULE>(token);
}

// Each fake is cast to its interface before it becomes a void pointer, because a base class need
// not start at the object's own address and the caller casts straight to the interface.
void* TestGameApp::GetPluginInterface(HMODULE library) {
    // The frame casts the answer to the interface of the library's kind.
    if (library == static_cast<HMODULE>(static_cast<void*>(&renderer))) return static_cast<IRenderer*>(&renderer);
    if (library == static_cast<HMODULE>(static_cast<void*>(&input))) return static_cast<IInput*>(&input);
    if (library == static_cast<HMODULE>(static_cast<void*>(&sound))) return static_cast<ISound*>(&sound);
    if (library == static_cast<HMODULE>(static_cast<void*>(&music))) return static_cast<IMusic*>(&music);
    return nullptr;
}

// Nothing to unload: the handles are addresses of members, which must not reach the system's
// FreeLibrary.
void TestGameApp::FreePluginLibrary(HMODULE) {}
