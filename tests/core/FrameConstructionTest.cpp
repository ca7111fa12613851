// The frame built first in a fresh process, as the program's application object is.
#include "FrameTestApp.h"
#include "quellax/graphics/ImageFormat.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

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

// Hears which services go, in order, while it is registered itself.
struct RemovalJournal : IService {
    void OnServiceRemoved(const std::string& name, IService*) override { removed.push_back(name); }
    std::vector<std::string> removed;
};

TEST(FrameConstruction, TheFrameRegistersItsServicesAndRemovesThemWhenDestroyed) {
    IEnvironment* environment = GetEnvironment();
    EXPECT_EQ(static_cast<IService*>(GetGlobalQueue()), environment->GetService("GlobalQueue"));
    EXPECT_EQ(static_cast<IService*>(&g_app->GetSubclassManager()), environment->GetService("SubclassManager"));
    EXPECT_EQ(static_cast<IService*>(GetImageLoader()), environment->GetService("ImageLoader"));
    EXPECT_EQ(environment, GetImageLoader()->environment);
    RemovalJournal journal;
    environment->SetService("Test.Journal", &journal);
    delete g_app;
    g_app = nullptr;
    environment->RemoveService("Test.Journal");
    // The loader, made by the frame's constructor, outlives the frame; once the frame is
    // gone the environment holds no pointer to it, so nothing at exit can reach it.
    EXPECT_EQ((std::vector<std::string>{"GlobalRegistry", "GlobalQueue", "ImageLoader", "SubclassManager"}),
              journal.removed);
    EXPECT_EQ(nullptr, environment->GetService("ImageLoader"));
    EXPECT_EQ(nullptr, GetImageLoader()->environment);
    EXPECT_EQ(nullptr, environment->GetService("GlobalQueue"));
    EXPECT_EQ(nullptr, environment->GetService("SubclassManager"));
    EXPECT_EQ(0u, GetGlobalQueue()->FindEvent("App.ShutDown"));
    EXPECT_EQ(0u, GetGlobalQueue()->FindEvent("App.StateExited"));
}
