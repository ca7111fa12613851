/*
 * Exercises IEnvironment, a map from names to services that tells its members when others come and
 * go. Each RecordingService writes its callbacks to a journal shared by the whole test, so one
 * list comparison checks the order across services as well as the calls. The environment also sets
 * a back pointer in each service, and the recorded lines show whether it was set at the time of
 * the call. Services stay the property of the test, which keeps them on the stack or deletes them
 * after removal.
 */
#include "quellax/core/Service.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records every notification it receives as one line of text.
struct RecordingService final : IService {
    explicit RecordingService(std::string label, std::vector<std::string>* journal) : label(label), journal(journal) {}
    void OnServiceAdded(const std::string& name, IService*) override { journal->push_back(label + " added " + name); }
    void OnServiceRemoved(const std::string& name, IService* service) override {
        journal->push_back(label + " removed " + name + (environment ? "" : " (detached)"));
        // The service being removed is still in the map while the others are told.
        if (environment) stillListed = environment->GetService(name) == service;
    }
    // The suffix appears only if the back pointer is missing. Expected lines without it therefore
    // prove that the pointer is set before OnRegistered and still set during OnUnregistered.
    void OnRegistered() override { journal->push_back(label + " registered" + (environment ? "" : " without environment")); }
    void OnUnregistered() override { journal->push_back(label + " unregistered" + (environment ? "" : " without environment")); }

    std::string label;
    std::vector<std::string>* journal;
    // True if the last removal notice came while the name still led to the departing service.
    bool stillListed = false;
};

// A class that is a service through a secondary base, as the event queue is.
struct Primary {
    virtual ~Primary() = default;
    int padding = 7;
};
// IService comes second, after a base with data, so its part of the object starts at a different
// address from the object itself.
struct SecondaryService : Primary, IService {};

class EnvironmentTest : public ::testing::Test {
protected:
    IEnvironment environment;
    std::vector<std::string> journal;
};

// The newcomer hears of its own registration first, then the older services hear of it in map
// order. AssetLoader sorts before both others, yet it is told last in neither role: it gets its
// own line and no notice about GUI or Input.
TEST_F(EnvironmentTest, NotifiesOthersInByteOrderButNotTheNewcomerAboutOlderOnes) {
    RecordingService gui("GUI", &journal), input("Input", &journal), assets("AssetLoader", &journal);
    environment.SetService("GUI", &gui);
    environment.SetService("Input", &input);
    environment.SetService("AssetLoader", &assets);
    std::vector<std::string> expected = {
        "GUI registered",
        "Input registered", "GUI added Input",
        "AssetLoader registered", "GUI added AssetLoader", "Input added AssetLoader",
    };
    EXPECT_EQ(expected, journal);
    EXPECT_EQ(&environment, gui.environment);
}

// "GUI" precedes "GlobalQueue" because 'U' (0x55) is below 'l' (0x6C); an order that ignored case
// would swap them.
TEST_F(EnvironmentTest, MapIsOrderedByBytesSoCapitalsComeFirst) {
    std::vector<RecordingService*> services;
    for (const char* name : {"Sound", "GlobalQueue", "GUI", "Renderer", "GlobalRegistry", "AssetLoader", "Input",
                             "Music", "SubclassManager", "ImageLoader"}) {
        services.push_back(new RecordingService(name, &journal));
        environment.SetService(name, services.back());
    }
    std::vector<std::string> order;
    for (const auto& entry : environment.GetServices()) order.push_back(entry.first);
    std::vector<std::string> expected = {"AssetLoader", "GUI", "GlobalQueue", "GlobalRegistry", "ImageLoader",
                                         "Input", "Music", "Renderer", "Sound", "SubclassManager"};
    EXPECT_EQ(expected, order);
    for (auto* service : services) {
        // The name is taken out before the object is deleted, so the map never holds a dangling
        // pointer.
        environment.RemoveService(service->label);
        delete service;
    }
    EXPECT_TRUE(environment.GetServices().empty());
}

TEST_F(EnvironmentTest, DuplicateNameIsLoggedAndTheFirstServiceStays) {
    CaptureMonitor monitor;
    RecordingService first("first", &journal), second("second", &journal);
    environment.SetService("Sound", &first);
    // Drops the first registration's lines, so the empty journal below speaks for the rejected
    // call alone.
    journal.clear();
    environment.SetService("Sound", &second);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(&first, environment.GetService("Sound"));
    EXPECT_EQ(nullptr, second.environment);
    ASSERT_EQ(1u, monitor.Texts().size());
    EXPECT_EQ("IEnvironment::SetService Service Sound already registered!\n", monitor.Texts()[0]);
}

// The leaving service is told first, then the others in map order. Only afterwards is the entry
// gone and the service's back pointer null.
TEST_F(EnvironmentTest, RemovalTellsTheServiceFirstThenTheOthersWhileItIsStillListed) {
    RecordingService a("A", &journal), b("B", &journal), c("C", &journal);
    environment.SetService("A", &a);
    environment.SetService("B", &b);
    environment.SetService("C", &c);
    journal.clear();
    environment.RemoveService("B");
    std::vector<std::string> expected = {"B unregistered", "A removed B", "C removed B"};
    EXPECT_EQ(expected, journal);
    EXPECT_TRUE(a.stillListed);
    EXPECT_EQ(nullptr, b.environment);
    EXPECT_EQ(nullptr, environment.GetService("B"));
}

TEST_F(EnvironmentTest, UnknownNamesAreHarmless) {
    environment.RemoveService("Nothing");
    EXPECT_EQ(nullptr, environment.GetService("Nothing"));
    EXPECT_EQ(nullptr, environment.GetService("WindowFrame"));
}

TEST_F(EnvironmentTest, SecondaryBaseIsStoredByItsOwnAddress) {
    SecondaryService service;
    IService* part = &service;
    environment.SetService("GlobalQueue", part);
    EXPECT_EQ(part, environment.GetService("GlobalQueue"));
    // Both sides are cast to void* because comparing typed pointers would convert &service to its
    // IService part and find them equal.
    EXPECT_NE(static_cast<void*>(&service), static_cast<void*>(environment.GetService("GlobalQueue")));
    // The service is a local and dies before the fixture's environment, so it is taken out first.
    environment.RemoveService("GlobalQueue");
}

TEST(GlobalEnvironment, IsOneObjectForTheProcess) { EXPECT_EQ(GetEnvironment(), GetEnvironment()); }

} // namespace
