// Every asset the code asks for is declared, under the type it is asked for, in the asset
// project the content tool generates. The frame pump starts from the generated game
// folder; the asset loader reports every lookup while the pump clicks through every
// registered screen, enters the cockpit in every Dranth the game builds, and the world
// draws, hits and sounds what it has. Each name asked is then looked up in the project as
// the framework's own reader reads it. Names the code builds while it runs (the flash's
// "Explosion.%1%" frames, the hulk models, the module pictures by type and origin) are
// asked exactly as the code builds them.
#include "support/CaptureMonitor.h"
#include "support/CockpitBench.h"
#include "game/world/Dranth.h"
#include "game/world/Bonus.h"
#include "game/world/CockpitScreens.h"
#include "game/world/Explosion.h"
#include "game/world/Hulk.h"
#include "game/world/LaserShot.h"
#include "game/world/LootBot.h"
#include "game/world/ModuleDrawing.h"
#include "game/world/Saucer.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/FileStream.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/gui/GUIManager.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef std::set<std::pair<s32, std::string>> AssetNames;

std::string TypeText(s32 type) {
    static const char* const kTexts[] = {"Image", "ImageSection", "Animation", "Sound", "Font", "Text", "Mesh"};
    return type >= kAssetImage && type <= kAssetMesh ? kTexts[type - kAssetImage] : "type " + std::to_string(type);
}

// The names asked that the project does not declare under the type asked, each with the
// types it does declare that name under.
std::vector<std::string> Undeclared(const AssetNames& asked, const CAssetLoader& project) {
    std::vector<std::string> missing;
    for (const auto& name : asked) {
        const auto ofType = project.entries.find(name.first);
        if (ofType != project.entries.end() && ofType->second.count(name.second)) continue;
        std::string line = TypeText(name.first) + " \"" + name.second + "\"";
        for (const auto& other : project.entries)
            if (other.second.count(name.second)) line += " (declared as " + TypeText(other.first) + ")";
        missing.push_back(line);
    }
    return missing;
}

// The game folder the test command generated, as the program takes a path.
GeneratedGameFolder Generated() {
    const char* path = std::getenv("MORVANE_GENERATED_CONTENT");
    return GeneratedGameFolder{path ? path : ""};
}

// Every lookup of the process's asset loader while it lives.
class LookupRecorder {
public:
    LookupRecorder() {
        GetAssetLoader()->onFind = [this](s32 type, const std::string& name) { asked.insert({type, name}); };
    }
    ~LookupRecorder() { GetAssetLoader()->onFind = nullptr; }
    AssetNames asked;
};

// The generated project as the framework reads it, and the monitor's lines while the pump
// runs: a section the code asks for and the renderer did not load logs "not found".
class AssetNames_ : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE("", Generated().path) << "MORVANE_GENERATED_CONTENT names no generated game folder";
        ASSERT_TRUE(project.LoadProject((Generated().path + "\\morvane dranth.assetproject").c_str()))
            << "no asset project in " << Generated().path;
        CFileStream list;
        ASSERT_TRUE(list.Open((Generated().path + "\\.content-files").c_str(), 1))
            << "no list of the generated files in " << Generated().path << " (tools/make-content.sh)";
    }
    void ExpectAllDeclared() {
        EXPECT_FALSE(recorder.asked.empty());
        for (const std::string& line : Undeclared(recorder.asked, project))
            ADD_FAILURE() << "the code asks for " << line << ", which the generated asset project does not declare";
        std::set<std::string> notFound;
        for (const std::string& line : monitor.Texts())
            if (line.find("not found") != std::string::npos) notFound.insert(line);
        EXPECT_EQ(std::set<std::string>(), notFound);
    }

    CAssetLoader project;
    LookupRecorder recorder;
    CaptureMonitor monitor;
};

CModule ModuleOf(u32 type, u32 origin) {
    CModule module;
    module.type = type;
    module.origin = origin;
    module.colour = static_cast<s32>(type % kColourCount);
    module.originColour = static_cast<s32>(origin % kColourCount);
    module.power = 2;
    module.efficiency = 10;
    module.value = 100;
    return module;
}

// A fresh application on the generated folder, standing where screen needs it.
std::unique_ptr<CockpitBench> Reach(const std::string& screen) {
    std::unique_ptr<CockpitBench> bench(new CockpitBench(Generated()));
    if (screen == "GSGame") {
        bench->EnterCockpit();
    } else if (screen == "GSSubMenu") {
        bench->EnterCockpit();
        bench->Request("App.PushState", screen);
    } else if (screen == "GSGameOver" || screen == "GSEnterName" || screen == "GSSaveGame" || screen == "GSShip") {
        // A game in progress (or just ended), with a score that ranks and modules in store
        // and in the hold, which the ship's menus offer to analyse, sell and install.
        bench->game.gameMode = kModeClassic;
        bench->game.rover = new CRover;
        bench->game.rover->score = 5000;
        bench->game.rover->store = {ModuleOf(kModuleLaser, kOriginShip), ModuleOf(kModuleShield, 5)};
        bench->game.rover->cargo = ModuleOf(kModuleRadar, 9);
        bench->Show(screen);
    } else {
        bench->Show(screen);
    }
    return bench;
}

void Mouse(CockpitBench& bench, s32 x, s32 y, u32 buttons) {
    bench.app.input.mouse = POINT{x, y};
    InputMessage message;
    message.type = kInputMouse;
    message.x = static_cast<s16>(x);
    message.y = static_cast<s16>(y);
    message.buttons = buttons;
    bench.app.input.Dispatch(&message);
}

// A press and release at (x, y), as the input plug-in reports the left button.
void Click(CockpitBench& bench, s32 x, s32 y) {
    const u32 kLeftButtonKey = 216;
    Mouse(bench, x, y, 0);
    bench.app.input.pendingPresses.insert(kLeftButtonKey);
    Mouse(bench, x, y, 1);
    Mouse(bench, x, y, 0);
    bench.app.Frame();
    bench.app.input.pendingPresses.clear();
    // Long enough for a screen to finish what the click started (the ship's panel slides,
    // the shutters close) before the next click, which a busy screen would ignore.
    bench.app.Frames(8, 0.1f);
}

void Key(CockpitBench& bench, u32 key) {
    bench.app.input.pendingPresses.insert(key);
    for (u32 type : {u32(kInputKeyDown), u32(kInputKeyUp)}) {
        InputMessage message;
        message.type = type;
        message.key = static_cast<u16>(key);
        bench.app.input.Dispatch(&message);
    }
    bench.app.Frames(2);
    bench.app.input.pendingPresses.clear();
}

// Thousands of frames of records would fill a 32-bit address space.
void Forget(CockpitBench& bench) {
    bench.ClearRecords();
    bench.app.renderer.ForgetRecords();
    bench.app.sound.calls.clear();
}

// The centres of the visible, enabled components of the GUI tree, each named by the
// screen on top, its place and its caption, so that one control is clicked once.
typedef std::vector<std::pair<std::string, POINT>> Controls;

void CollectControls(const CGUIElement& element, const std::string& top, Controls& controls) {
    for (CComponent* child : element.GetChildren()) {
        if (!child->IsVisible() || !child->IsEnabled()) continue;
        RECT rect;
        child->GetScreenRect(rect);
        const POINT centre = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        if (centre.x >= 0 && centre.x < 640 && centre.y >= 0 && centre.y < 480 && rect.right > rect.left)
            controls.push_back({top + " " + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
                                    std::to_string(rect.right) + "," + std::to_string(rect.bottom) + " " +
                                    child->GetCaption(),
                                centre});
        CollectControls(*child, top, controls);
    }
}

// Clicks every control the screens show, once each, going on with whatever screen a
// click leads to; when nothing is left to click, time passes and Enter, Space and Escape
// are pressed, which may show more. A click that ends the program goes on in a new one,
// reached the same way. clicked carries over, so each control is clicked once.
void ClickEverything(const std::string& screen, std::set<std::string>& clicked) {
    for (int program = 0; program < 20; ++program) {
        std::unique_ptr<CockpitBench> bench = Reach(screen);
        bench->app.Frames(3);
        bool clickedAny = false;
        for (int round = 0; round < 400 && !bench->app.IsQuitRequested(); ++round) {
            Controls controls;
            CollectControls(*CGUIManager::GetInstance(), bench->TopName(), controls);
            auto next = controls.begin();
            while (next != controls.end() && clicked.count(next->first)) ++next;
            if (next == controls.end()) {
                bench->app.Frames(40, 0.1f);
                for (u32 key : {28u, 57u, 1u})
                    if (!bench->app.IsQuitRequested()) Key(*bench, key);
                Forget(*bench);
                Controls after;
                if (!bench->app.IsQuitRequested())
                    CollectControls(*CGUIManager::GetInstance(), bench->TopName(), after);
                bool more = false;
                for (const auto& control : after) more = more || !clicked.count(control.first);
                if (!more) break;
                continue;
            }
            clicked.insert(next->first);
            clickedAny = true;
            Click(*bench, next->second.x, next->second.y);
            Forget(*bench);
        }
        if (!bench->app.IsQuitRequested() || !clickedAny) return;
    }
}

std::vector<std::string> RegisteredScreens() {
    std::vector<std::string> screens;
    for (const auto& entry : GetClassRegistry().classes) {
        IObject* object = entry.second();
        if (dynamic_cast<CGameState*>(object)) screens.push_back(entry.first);
        delete object;
    }
    return screens;
}

// The rover's instrument screens, each with something to show: a radar that sees its
// target, a movement screen in gear, a bonus finder that found every item.
void RenderScreens(CRover& rover, CDranth& dranth, IRenderer* renderer) {
    for (CCockpitScreen* screen : rover.screens) {
        if (!screen) continue;
        screen->Update(&rover, &dranth, 0.05f);
        if (auto* radar = dynamic_cast<CCockpitScreenHulkRadar*>(screen)) radar->targetSeen = true;
        if (auto* movement = dynamic_cast<CCockpitScreenMovement*>(screen)) movement->speedStep = 4;
        if (auto* finder = dynamic_cast<CCockpitScreenBonus*>(screen))
            for (bool& found : finder->found) found = true;
        screen->Render(renderer, 0, 0);
    }
}

template <class Object>
Object* Place(CDranth& dranth, const CVector3& at) {
    Object* object = new Object;
    object->Set(at, at + CVector3(10, 0, 0), CVector3(0, 0, 1));
    dranth.objects.push_back(object);
    return object;
}

// The robot sent to target by the rover, already standing over it.
CLootBot* RobotAt(CRover& rover, CGameObject* target) {
    rover.target = target;
    rover.targetInRange = true;
    rover.DeployLootBot();
    CLootBot* robot = rover.robotOut;
    if (robot) {
        robot->home = robot->destination;
        robot->Set(robot->destination, robot->destination + CVector3(10, 0, 0), CVector3(0, 0, 1));
    }
    return robot;
}

TEST_F(AssetNames_, TheWorldDrawingHittingAndSoundingAsksOnlyForDeclaredAssets) {
    CockpitBench bench(Generated());
    // Dranth 9, the monolith's: its terrain as the loading screen builds it, its start and
    // hulks as a new game reads them.
    bench.app.dranthLoader.LoadDranth(9);
    bench.game.LoadDranth(9);
    bench.EnterCockpit(kModeClassic, 9);
    ASSERT_NE(nullptr, bench.rover);
    CRover& rover = *bench.rover;
    CDranth& dranth = *bench.game.currentDranth;
    IRenderer* renderer = &bench.app.renderer;
    // At the Dranth's start, where the mapper shows open ground and walls.
    rover.Set(dranth.startPoint, dranth.startPoint + CVector3(10, 0, 0), CVector3(0, 0, 1));
    CVector3 roverAt;
    rover.GetPosition(roverAt);
    const CVector3 ahead = roverAt + CVector3(60, 0, 0);

    // Every module type on the panel and on the cockpit's screens, active in turn.
    for (u32 type = 1; type <= kModuleTypeLast; ++type) {
        rover.slots[1] = ModuleOf(type, type % (kModuleOriginLast + 1));
        rover.ActivateModule(1);
        bench.cockpit->RefreshModuleButtons();
        bench.app.Frames(2);
        RenderScreens(rover, dranth, renderer);
        rover.DeactivateModule(1);
        Forget(bench);
    }
    // Every module tile the ship and the cockpit draw: each type with each origin.
    for (u32 type = 0; type <= kModuleTypeLast; ++type)
        for (u32 origin = 0; origin <= kModuleOriginLast; ++origin) {
            const CModule module = ModuleOf(type, origin);
            DrawModule(&module, renderer, 0, 0, 0xFFFFFFFF, 1.0f);
        }
    Forget(bench);

    // Driving and turning (the looped sounds), a message (its alarm). The bench's rover
    // is not in the Dranth's list: it is stepped here.
    for (u32 key : {200u, 203u}) {
        bench.app.input.heldKeys = {key};
        for (int step = 0; step < 10; ++step) rover.Update(&dranth, 0.05f);
        bench.app.Frame();
    }
    bench.app.input.heldKeys.clear();
    bench.game.ShowMessage("MESSAGE");
    bench.app.Frames(2);
    Forget(bench);

    // Everything the world draws: each hulk model whole and shattered, the saucers, the
    // robot with its module, a bonus item, the monolith with and without music, a shot,
    // an explosion through its flash and its debris.
    std::vector<CGameObject*> drawn;
    for (u32 model = 0; model <= kHulkBase; ++model) {
        CHulk* whole = Place<CHulk>(dranth, ahead);
        whole->SetModel(model);
        CHulk* shattered = Place<CHulk>(dranth, ahead);
        shattered->SetModel(model);
        shattered->Shatter();
        drawn.insert(drawn.end(), {whole, shattered});
    }
    drawn.push_back(Place<CSaucer>(dranth, ahead));
    drawn.push_back(Place<CSaucer2>(dranth, ahead));
    drawn.push_back(Place<CSaucer3>(dranth, ahead));
    CLootBot* carrier = Place<CLootBot>(dranth, ahead);
    carrier->module = ModuleOf(kModuleLaser, kOriginShip);
    drawn.push_back(carrier);
    drawn.push_back(Place<CBonus>(dranth, ahead));
    CMonolith* monolith = Place<CMonolith>(dranth, ahead);
    drawn.push_back(monolith);
    drawn.push_back(Place<CLaserShot>(dranth, ahead));
    for (bool music : {true, false}) {
        bench.app.music.playing = music;
        for (CGameObject* object : drawn) object->Render(renderer);
    }
    CExplosion* explosion = dranth.AddExplosion(ahead, CVector3(0, 0, 1), 50, 0xFFFFFFFF);
    ASSERT_NE(nullptr, explosion);
    for (int step = 0; step < 100; ++step) {
        explosion->Update(&dranth, 0.01f);
        explosion->Render(renderer);
    }
    Forget(bench);

    // Every kind of thing a player's shot hits: a hulk, the Base, the robot, a saucer
    // hit and one destroyed, the monolith.
    CLaserShot* shot = Place<CLaserShot>(dranth, ahead);
    CHulk* hulk = Place<CHulk>(dranth, ahead);
    CHulk* base = Place<CHulk>(dranth, ahead);
    base->module.type = kModuleBase;
    CSaucer* tough = Place<CSaucer>(dranth, ahead);
    tough->energy = 100.0f;
    CSaucer* weak = Place<CSaucer>(dranth, ahead);
    weak->energy = 0.01f;
    for (CGameObject* target : std::vector<CGameObject*>{hulk, base, Place<CLootBot>(dranth, ahead), tough, weak, monolith})
        dranth.OnLaserHitObject(target, shot, ahead);
    bench.app.Frames(2);
    Forget(bench);

    // The robot at the monolith with the music on and off, and at a Defender hulk.
    for (bool music : {true, false}) {
        bench.app.music.playing = music;
        if (CLootBot* robot = RobotAt(rover, monolith)) robot->Update(&dranth, 0.05f);
        bench.app.Frames(2);
    }
    CHulk* defender = Place<CHulk>(dranth, ahead);
    defender->module = ModuleOf(kModuleDefender, kOriginUnknown);
    if (CLootBot* robot = RobotAt(rover, defender)) {
        robot->state = CLootBot::kWork;
        robot->timer = 1000.0f;
        robot->Update(&dranth, 0.05f);
    }
    bench.app.Frames(2);
    Forget(bench);

    // Lift-off, with its shutters.
    rover.LiftOff();
    bench.app.Frames(100);
    ExpectAllDeclared();
}

// Whether the generated folder holds the file of that relative name ("data\\x.txt").
bool Generates(const std::string& relative) {
    CFileStream file;
    return file.Open((Generated().path + "\\" + relative).c_str(), 1);
}

// The files the game opens by name beside the assets: the music it starts, the droid's
// poses, and the description of every Dranth the loading screen builds.
TEST_F(AssetNames_, EveryFileTheGameReadsByNameIsGenerated) {
    CockpitBench bench(Generated());
    const std::string folder = MakeAppPath("%s", "");
    ASSERT_FALSE(bench.app.music.files.empty());
    for (const std::string& file : bench.app.music.files) {
        ASSERT_EQ(0u, file.find(folder)) << file;
        EXPECT_TRUE(Generates(file.substr(folder.size()))) << file;
    }
    for (const char* pose : kTobrekPoseFiles) EXPECT_TRUE(Generates(pose)) << pose;

    bench.Show("GSInitProgress");
    for (int frame = 0; frame < 500 && bench.TopName() == "GSInitProgress"; ++frame) {
        bench.app.Frame();
        Forget(bench);
    }
    ASSERT_NE("GSInitProgress", bench.TopName());
    ASSERT_FALSE(bench.game.dranths.empty());
    for (const auto& dranth : bench.game.dranths)
        EXPECT_NE("", ReadDranthDescription(dranth.first)) << "Dranth " << dranth.first;
    ExpectAllDeclared();
}

TEST(AssetNamesCheck, ReportsANameMissingOrDeclaredUnderAnotherType) {
    CAssetLoader project;
    project.entries[kAssetImage]["Bonus"];
    project.entries[kAssetImageSection]["Icon.Play"];
    project.entries[kAssetMesh]["Morvane"];
    project.entries[kAssetImage]["Morvane"];
    struct Case {
        AssetNames asked;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{kAssetImage, "Bonus"}, {kAssetImageSection, "Icon.Play"}, {kAssetMesh, "Morvane"}}, {}},
        {{{kAssetMesh, "Bonus"}}, {"Mesh \"Bonus\" (declared as Image)"}},
        {{{kAssetSound, "Icon.Play"}, {kAssetFont, "Font.Text"}},
         {"Sound \"Icon.Play\" (declared as ImageSection)", "Font \"Font.Text\""}},
        {{{kAssetImageSection, "Morvane"}}, {"ImageSection \"Morvane\" (declared as Image) (declared as Mesh)"}},
        {{{kAssetImageSection, "icon.play"}}, {"ImageSection \"icon.play\""}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Undeclared(c.asked, project));
}

TEST_F(AssetNames_, EveryScreenClickedThroughAsksOnlyForDeclaredAssets) {
    const std::vector<std::string> screens = RegisteredScreens();
    ASSERT_FALSE(screens.empty());
    // A control reached from several screens is clicked from the first.
    std::set<std::string> clicked;
    for (const std::string& screen : screens) {
        SCOPED_TRACE(screen);
        ClickEverything(screen, clicked);
    }
    ExpectAllDeclared();
}

} // namespace
