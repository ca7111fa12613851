// The frame built first in a fresh process, as the program's application object is.
#include "FrameTestApp.h"
#include <gtest/gtest.h>

namespace {
FrameTestApp* g_app = new FrameTestApp;
} // namespace

TEST(FrameConstruction, EventIdsFollowTheOrderOfConstruction) {
    const struct {
        const char* name;
        u32 id;
    } rows[] = {
        {"Queue.AddListener", 1},    {"Queue.RemoveListener", 2}, {"App.StateInitialized", 3},
        {"App.StateExited", 4},      {"App.ChangeState", 5},      {"App.PushState", 6},
        {"App.PopState", 7},         {"App.ShutDown", 8},
    };
    for (const auto& row : rows) EXPECT_EQ(row.id, GetGlobalQueue()->FindEvent(row.name)) << row.name;
}

TEST(FrameConstruction, TheFrameRegistersItsServicesAndRemovesThemWhenDestroyed) {
    IEnvironment* environment = GetEnvironment();
    EXPECT_EQ(static_cast<IService*>(GetGlobalQueue()), environment->GetService("GlobalQueue"));
    EXPECT_EQ(static_cast<IService*>(&g_app->GetSubclassManager()), environment->GetService("SubclassManager"));
    delete g_app;
    g_app = nullptr;
    EXPECT_EQ(nullptr, environment->GetService("GlobalQueue"));
    EXPECT_EQ(nullptr, environment->GetService("SubclassManager"));
    EXPECT_EQ(0u, GetGlobalQueue()->FindEvent("App.ShutDown"));
    EXPECT_EQ(0u, GetGlobalQueue()->FindEvent("App.StateExited"));
}
