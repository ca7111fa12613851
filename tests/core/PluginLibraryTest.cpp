// Binding real libraries through the frame: the stand-ins, and fixtures that fail to bind
// in each of the ways a library can.
#include "FrameTestApp.h"
#include "quellax/core/NullSound.h"
#include <gtest/gtest.h>
#include <windows.h>

namespace {

std::string Directory() {
    char module[MAX_PATH];
    GetModuleFileNameA(nullptr, module, sizeof module);
    std::string directory(module);
    return directory.erase(directory.find_last_of('\\') + 1);
}
// Fixtures sit beside the test program, the stand-ins at the top of the build tree.
std::string Fixture(const char* file) { return Directory() + file; }
std::string Standin(const char* file) { return Directory() + "..\\..\\" + file; }

bool IsLoaded(const std::string& path) { return GetModuleHandleA(path.c_str()) != nullptr; }

} // namespace

TEST(PluginLibrary, TheStandinsBindAsThePlugInsOfTheirKind) {
    FrameTestApp app;
    ASSERT_NE(nullptr, app.SwitchSound(Standin("Sonavel.dll").c_str()));
    ASSERT_NE(nullptr, app.SwitchMusic(Standin("Melodrin.dll").c_str()));
    ASSERT_NE(nullptr, app.SwitchInput(Standin("Keymire.dll").c_str()));
    IEnvironment* environment = GetEnvironment();
    EXPECT_EQ(static_cast<IService*>(app.GetSound()), environment->GetService("Sound"));
    EXPECT_EQ(static_cast<IService*>(app.GetMusic()), environment->GetService("Music"));
    EXPECT_EQ(static_cast<IService*>(app.GetInput()), environment->GetService("Input"));
    EXPECT_TRUE(app.GetSound()->Initialize(environment, nullptr, 16));
    app.GetMusic()->Play("sounds\\zephrine.ogg");
    EXPECT_TRUE(app.GetMusic()->IsPlaying());
    // Keymire joined the frame's own window-procedure chain (which, without a window,
    // holds nothing else).
    ASSERT_EQ(1u, app.GetSubclassManager().GetHandlers().size());
    EXPECT_EQ("Keymire", app.GetSubclassManager().GetHandlers().front().name);
    app.Quit();
    EXPECT_EQ(nullptr, environment->GetService("Sound"));
    EXPECT_FALSE(IsLoaded(Standin("Sonavel.dll")));
    EXPECT_FALSE(IsLoaded(Standin("Melodrin.dll")));
    EXPECT_FALSE(IsLoaded(Standin("Keymire.dll")));
    EXPECT_TRUE(app.GetSubclassManager().IsEmpty());
}

TEST(PluginLibrary, LibrariesThatCannotBindLeaveNothingBound) {
    FrameTestApp app;
    const std::string noExport = Fixture("plugin_no_export.dll");
    // Without the export the library stays loaded, bound to nothing, until the next switch.
    EXPECT_EQ(nullptr, app.SwitchRenderer(noExport.c_str()));
    EXPECT_TRUE(IsLoaded(noExport));
    EXPECT_EQ(nullptr, GetEnvironment()->GetService("Renderer"));
    app.SwitchRenderer(nullptr);
    EXPECT_FALSE(IsLoaded(noExport));

    EXPECT_EQ(nullptr, app.SwitchRenderer(Fixture("plugin_null_interface.dll").c_str()));
    EXPECT_EQ(nullptr, app.SwitchSound(Fixture("no such library.dll").c_str()));
    EXPECT_EQ(nullptr, app.GetSound());
    const std::string failing = Fixture("plugin_failing_music.dll");
    EXPECT_EQ(nullptr, app.SwitchMusic(failing.c_str()));
    EXPECT_FALSE(IsLoaded(failing));
    EXPECT_EQ(nullptr, GetEnvironment()->GetService("Music"));
    // Tactor cannot work without a window.
    EXPECT_EQ(nullptr, app.SwitchInput(Standin("Tactor.dll").c_str()));
    EXPECT_FALSE(IsLoaded(Standin("Tactor.dll")));
    EXPECT_EQ(nullptr, app.GetInput());

    app.SwitchSound(nullptr);
    EXPECT_EQ(static_cast<ISound*>(GetNullSound()), app.GetSound());
}
