/*
 * Builds the page of a Dranth visit, takes it down again and turns clicks into calls on the rover.
 * Enter resets the visit's state and places the rover first, because PlaceRover sets the rover
 * pointer that the slot buttons, the module callback and the landing set-up use. News comes back
 * through two callbacks, one for messages and one for module changes; Exit clears them so that
 * neither reaches a screen that was left. In the Saucer Arena the page looks alike, but its
 * cockpit and slot buttons do nothing when clicked.
 */
#include "Cockpit.h"
#include "CockpitRules.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "game/world/Dranth.h"
#include "game/world/Rover.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/ISound.h"
#include "quellax/core/Log.h"
#include "quellax/gui/Button.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/Screen.h"
#include <cmath>

namespace {

const ClassRegistration registration("GSGame", &GSGame::Create);

const s32 kSlotButtonWidth = 80, kSlotButtonHeight = 30;
// Pi / 180, so a heading of 90 becomes about 1.5708.
const f64 kRadiansPerDegree = 0.017453292519444445;

} // namespace

void GSGame::Enter() {
    goalHandled = false;
    shutterOpening = true;
    shutter = kShutterClosed;
    framesDrawn = 0;
    waveRunning = false;
    upgradePause = false;
    pauseTimer = 0.0f;
    waveCompletionShown = false;

    CGameApp& app = GetGameApp();
    CGameData& game = app.gameData;
    // The request does not end this function, so it must return by itself: PlaceRover below
    // dereferences both pointers without a test.
    if (!game.rover || !game.currentDranth) {
        // Reached without a game (a broken save, a request out of turn): nothing to show.
        Log("GSGame: no game is running, back to the main menu");
        RequestChange("GSMenu");
        return;
    }
    game.messageCallback.Bind<GSGame, &GSGame::ShowMessage>(this);

    CStandardPage page(root);
    root->AddHandler(NOTIFY_LBUTTON_DOWN, NotifyHandler(this, &GSGame::OnViewClick));

    const bool arena = game.gameMode == kModeSaucerArena;
    BuildCockpitButtons(page, arena);
    PlaceRover();
    if (IRenderer* renderer = app.GetRenderer())
        renderer->SetState(kStateClearColour, game.currentDranth->colour, 0);
    rover->modulesChanged.Bind<GSGame, &GSGame::RefreshModuleButtons>(this);
    BuildSlotButtons();
    page.AddBlankButton(kLeftArrowPlace.x, kLeftArrowPlace.y, 40, 9);
    page.AddBlankButton(kRightArrowPlace.x, kRightArrowPlace.y, 40, 9);
    BuildGameMenuAndArrows();
    // Has to follow BuildGameMenuAndArrows, which creates the button.
    page.AddTooltip(gameMenuButton, "Game Menu");
    if (IRenderer* renderer = app.GetRenderer()) SetUpLight(renderer);

    // The rover belongs to the game data and not to this screen, so flags and timers from an
    // earlier visit are overwritten here.
    rover->startupRolling = true;
    rover->rollTimer = 0.0f;
    rover->landing = true;
    rover->liftTimer = 0.0f;
    rover->ResetShields();

    ShowMessage(EntryMessage(game.gameMode, game.currentDranthNumber));
}

// Works from a table with one row a button. In the arena the buttons are still created, placed and
// given tooltips, so the four members are set in both modes, but they get neither icon nor
// handler. Install Module also starts disabled there, since its row takes saucerArena as the
// disabled value.
void GSGame::BuildCockpitButtons(CStandardPage& page, bool saucerArena) {
    struct CockpitButton {
        CModuleButton* GSGame::*member;
        s32 x;
        const char* icon;
        void (GSGame::*handler)(const GUINotify&);
        bool disabled;
        const char* tooltip;
    };
    const CockpitButton buttons[] = {
        {&GSGame::callShipButton, 6, "Icon.CallShip", &GSGame::OnCallShip, true, "Call Ship"},
        {&GSGame::lootHulkButton, 66, "Icon.LootHulk", &GSGame::OnLootHulk, false, "Loot Hulk"},
        {&GSGame::freezeSaucerButton, 534, "", &GSGame::OnFreezeSaucer, true, "Freeze Saucer"},
        {&GSGame::installModuleButton, 594, "Icon.InstallModule", &GSGame::OnInstallModule, saucerArena,
         "Install Module"},
    };
    for (const CockpitButton& entry : buttons) {
        CModuleButton* button = new CModuleButton(entry.x, 383, 40, 30, 0, STYLE_BUTTON_FLAT);
        button->SetColor(15, kFaceGreen);
        if (!saucerArena) {
            button->icon = entry.icon;
            button->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, entry.handler));
        }
        button->Enable(!entry.disabled);
        // Stores the button in the member its row names; for the first row this amounts to
        // callShipButton = page.Add(button).
        this->*entry.member = page.Add(button);
        page.AddTooltip(button, entry.tooltip);
    }
}

// Keeps the rover's x and y, restores the heading saved with the Dranth and aims at a point 4
// units ahead: heading 90 looks at (x, y + 4).
void GSGame::PlaceRover() {
    CGameData& game = GetGameApp().gameData;
    rover = game.rover;
    CDranth* dranth = game.currentDranth;
    dranth->rover = rover;
    rover->heading = dranth->savedHeading;
    CVector3 position;
    rover->GetPosition(position);
    const f64 h = rover->heading * kRadiansPerDegree;
    const CVector3 at(position.x, position.y, 0.0f);
    const CVector3 target(position.x + 4.0f * static_cast<f32>(std::cos(h)),
                          position.y + 4.0f * static_cast<f32>(std::sin(h)), 0.0f);
    rover->Set(at, target, CVector3(0.0f, 0.0f, 1.0f));
    // Set was given a position with z 0, so the height comes after it. With a cellSize of 10 the
    // rover starts 2 + 100 = 102 above the ground.
    rover->SetPositionZ(dranth->GetHeightAt(at) + 0.2f * dranth->cellSize + 100.0f);
}

// Button i stands for rover slot i, and RefreshModuleButtons and OnModuleSlot rely on that match.
// The rectangles supply only the top left corner; the size is fixed.
void GSGame::BuildSlotButtons() {
    const ScreenRect* rects = GetGameApp().gameData.moduleButtons;
    for (u32 i = 0; i < kSlots; ++i) {
        CModuleButton* button =
            new CModuleButton(rects[i].left, rects[i].top, kSlotButtonWidth, kSlotButtonHeight, 0, STYLE_BUTTON_FLAT);
        root->AddChild(button);
        button->module = rover->slots[i];
        button->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSGame::OnModuleSlot));
        button->SetColor(15, kFaceBlank);
        slotButtons[i] = button;
    }
}

// The hover and pushed pictures are found by suffix: "GUI.ArrowUp" leads to "GUI.ArrowUp_MO" and
// "GUI.ArrowUp_DN". An arrow starts hidden until ShowArrows reveals it, and the caller adds any
// handler.
CButton* GSGame::AddArrow(s32 x, s32 y, const char* image) {
    CGameApp& app = GetGameApp();
    CButton* arrow = new CButton(x, y, 20, 20, 0, STYLE_BUTTON_FLAT);
    const std::string name = image;
    arrow->SetImage(IMAGE_BUTTON_NORMAL, app.GetImageSection(name));
    arrow->SetImage(IMAGE_BUTTON_HOVER, app.GetImageSection(name + "_MO"));
    arrow->SetImage(IMAGE_BUTTON_PUSHED, app.GetImageSection(name + "_DN"));
    arrow->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    arrow->SetVisible(false);
    root->AddChild(arrow);
    return arrow;
}

void GSGame::BuildGameMenuAndArrows() {
    CGameApp& app = GetGameApp();
    gameMenuButton = new CButton(623, 436, 9, 38, 0, STYLE_BUTTON_FLAT);
    gameMenuButton->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSGame::OnGameMenu));
    gameMenuButton->ModifyEdge(EDGE_NO_BACKGROUND, 0);
    gameMenuButton->SetImage(IMAGE_BUTTON_NORMAL, app.GetImageSection("Ship.MenuButton"));
    gameMenuButton->SetImage(IMAGE_BUTTON_HOVER, app.GetImageSection("Ship.MenuButton.Pushed"));
    gameMenuButton->SetImage(IMAGE_BUTTON_PUSHED, app.GetImageSection("Ship.MenuButton.Pushed"));
    root->AddChild(gameMenuButton);

    // The 20-pixel arrows form an upside-down T: up at (580, 300), with left, down and right side
    // by side below it at x 560, 580 and 600.
    forwardArrow = AddArrow(580, 300, "GUI.ArrowUp");
    turnLeftArrow = AddArrow(560, 320, "GUI.ArrowLeft");
    turnLeftArrow->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSGame::OnTurnLeft));
    stopArrow = AddArrow(580, 320, "GUI.ArrowDown");
    turnRightArrow = AddArrow(600, 320, "GUI.ArrowRight");
    turnRightArrow->AddHandler(NOTIFY_CLICKED, NotifyHandler(this, &GSGame::OnTurnRight));
}

void GSGame::SetUpLight(IRenderer* renderer) {
    RenderLight light;
    light.type = kLightDirectional;
    // All four bytes are equal, so the light is neutral: 0xE5 is 229 of 255, about 0.9, and the
    // ambient 0x66 is 102 of 255, or 0.4.
    light.diffuse = 0xE5E5E5E5;
    light.specular = 0;
    light.ambient = 0x66666666;
    light.directionX = 0.6f;
    light.directionY = -0.5f;
    // Z points up in this world, as the up vector in PlaceRover shows, so a negative z sends the
    // light downwards.
    light.directionZ = -0.9f;
    light.range = 100.0f;
    renderer->SetLight(0, &light);
    renderer->SetState(kStateLightSwitch, kValueOn, 0);
}

void GSGame::ShowArrows(bool shown) {
    // The arrows are null until BuildGameMenuAndArrows has run, as when Enter turned back early.
    for (CButton* arrow : {forwardArrow, turnLeftArrow, turnRightArrow, stopArrow})
        if (arrow) arrow->SetVisible(shown);
}

void GSGame::Exit() {
    GetGameApp().gameData.messageCallback.Clear();
    // Null when Enter turned back before PlaceRover ever ran.
    if (rover) rover->modulesChanged.Clear();
    CScreenState::Exit();
}

// The text is measured once and its width kept with the message. Without the font the width is 0,
// and without sound the message is still queued.
void GSGame::ShowMessage(const std::string& text) {
    CGameApp& app = GetGameApp();
    GameMessage message;
    IFont* font = app.GetFont("Font.Text");
    message.width = font ? font->GetTextWidth(text) : 0;
    message.text = text;
    messages.push_back(message);
    if (ISound* sound = app.GetSound()) sound->Play(app.GetSoundAsset("Alarm"), 0);
}

void GSGame::RefreshModuleButtons() {
    if (!rover) return;
    // Enter binds this callback before it creates the slot buttons, so each one is tested.
    for (u32 i = 0; i < kSlots; ++i)
        if (slotButtons[i]) slotButtons[i]->module.Assign(rover->slots[i]);
}

void GSGame::OnCallShip(const GUINotify&) {
    rover->LiftOff();
    ShowArrows(false);
}

void GSGame::OnLootHulk(const GUINotify&) { rover->DeployLootBot(); }

void GSGame::OnInstallModule(const GUINotify&) { rover->InstallCargoModule(); }

void GSGame::OnFreezeSaucer(const GUINotify&) { rover->Freeze(); }

// The click itself turns nothing; it leaves a flag and a timer of 1 on the rover. OnTurnRight does
// the same for the other side.
void GSGame::OnTurnLeft(const GUINotify&) {
    rover->leftArrow = true;
    rover->leftArrowTimer = 1.0f;
}

void GSGame::OnTurnRight(const GUINotify&) {
    rover->rightArrow = true;
    rover->rightArrowTimer = 1.0f;
}

void GSGame::OnGameMenu(const GUINotify&) { RequestPush("GSSubMenu"); }

// All slot buttons share this handler, so the sender is compared with each to find the slot. The
// arena returns first, which also leaves the freeze button's icon empty.
void GSGame::OnModuleSlot(const GUINotify& notification) {
    CGameApp& app = GetGameApp();
    if (app.gameData.gameMode == kModeSaucerArena) return;
    for (u32 i = 0; i < kSlots; ++i) {
        if (notification.sender != slotButtons[i]) continue;
        rover->ToggleModule(i);
        rover->ApplyGenerator();
        rover->ApplyModules();
        // Read after the toggle and both apply calls, so the music follows the state the module
        // ended up in.
        const CModule& module = rover->slots[i];
        if (module.type == kModuleWalkman) {
            if (IMusic* music = app.GetMusic()) {
                if (module.active)
                    music->Resume(1);
                else
                    music->Stop();
            }
        }
        break;
    }
    // Asks the rover instead of the clicked module, because another slot may hold a freezer: with
    // two active, switching one off keeps the icon.
    freezeSaucerButton->icon = rover->FindActiveModule(kModuleFreezer) ? "Module.Freezer" : "";
}
