/*
 * Starts the application in a game folder that declares the screens' sections, puts states on its
 * stack and reads back what the fakes recorded. A test shows a state, runs frames on app, and asks
 * for the sections and texts drawn; ClearRecords between frames narrows the answer to the later
 * ones. RequestRecorder stands apart from the bench and listens on the global queue for as long as
 * it lives.
 */
#include "ScreenBench.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/IInput.h"
#include "quellax/gui/Component.h"
#include <algorithm>

namespace {

std::vector<std::string> WithScreenSections() {
    std::vector<std::string> assets = kBasicAssets;
    const char* const sections[] = {"Deco.ModuleGlow", "Icon.Play", "Icon.LoadGame", "Module.OriginUnknown",
                                    "Icon.Brisco", "Icon.Config", "Icon.Exit", "Icon.Back", "Icon.Left",
                                    "Icon.Right", "Title.1", "Title.2", "Title.3", "Module.Laser",
                                    "Module.OriginAncient", "Module.KV", "Module.Freezer", "Shutter.Top",
                                    "Shutter.Bottom", "GameOver.1", "GameOver.2"};
    // Every section is the same 40 by 30 corner of one image, so place and size tell a test
    // nothing: only the name does.
    for (const char* name : sections)
        assets.push_back(std::string("<Section Type=\"ImageSection\" Name=\"") + name +
                         "\" Image=\"GUI\" X=\"0\" Y=\"0\" W=\"40\" H=\"30\"/>");
    assets.push_back("<Sound Type=\"Sound\" Name=\"Shutter.Close\" File=\"sounds\\shutter.wav\"/>");
    return assets;
}

} // namespace

const std::vector<std::string>& ScreenAssets() {
    static const std::vector<std::string> assets = WithScreenSections();
    return assets;
}

// The members' order matters: ownFolder_ is made before folder refers to it, and app, declared
// last, is destroyed first, so the application shuts down while its folder still exists.
ScreenBench::ScreenBench() : ownFolder_(new GameFolder(ScreenAssets())), folder(*ownFolder_) { app.Start(); }

// ownFolder_ stays null here, so the bench removes no files when it ends.
ScreenBench::ScreenBench(GameFolder& keptFolder) : folder(keptFolder) { app.Start(); }

void ScreenBench::Show(CGameState* state) { app.ChangeState(state); }

void ScreenBench::Show(const std::string& className) {
    IObject* object = CreateObject(GetClassRegistry(), className);
    CGameState* state = dynamic_cast<CGameState*>(object);
    // An object that is no state is deleted here, as nothing else holds it, and the stack stays as
    // it was. The cast and delete both accept null.
    if (!state) delete object;
    if (state) app.ChangeState(state);
}

RequestRecorder::RequestRecorder() { GetGlobalQueue()->AddListener(this); }

// Takes the recorder off the queue, which would otherwise keep a pointer to a destroyed object.
RequestRecorder::~RequestRecorder() { GetGlobalQueue()->RemoveListener(this); }

void RequestRecorder::OnEvent(const QueueEvent& event) {
    CEventQueue* queue = GetGlobalQueue();
    for (const char* name : {"App.ChangeState", "App.PushState", "App.PopState", "App.ShutDown"}) {
        // Events carry an id, so each name is looked up and compared; other events pass
        // unrecorded. A request without text is kept as the bare name, such as "App.PopState".
        if (queue->FindEvent(name) != event.id) continue;
        heard.push_back(event.text.empty() ? std::string(name) : std::string(name) + " " + event.text);
    }
}

// The first list is taken by value, so the shared list of ScreenAssets() is copied and not
// extended. Duplicates are kept.
std::vector<std::string> JoinedAssets(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

ScreenBench::ScreenBench(const std::vector<std::string>& moreAssets)
    : ownFolder_(new GameFolder(JoinedAssets(ScreenAssets(), moreAssets))), folder(*ownFolder_) {
    app.Start();
}

ScreenBench::ScreenBench(const GeneratedGameFolder& generated)
    : ownFolder_(new GameFolder(generated)), folder(*ownFolder_) {
    app.Start();
}

// Only the shared log and these renderer lists are emptied; app.loadedLibraries, for one, keeps
// its names. A renderer list not named here goes on growing from frame to frame.
void ScreenBench::ClearRecords() {
    app.log.clear();
    app.renderer.sections.clear();
    app.renderer.sectionPositions.clear();
    app.renderer.texts.clear();
    app.renderer.blendPresets.clear();
    app.renderer.rects.clear();
    app.renderer.states.clear();
    app.renderer.transformCalls.clear();
    app.renderer.materials.clear();
    app.renderer.boundTextures.clear();
    app.renderer.lines.clear();
    app.renderer.viewports.clear();
    app.renderer.scaledTexts.clear();
    app.renderer.ownCalls.clear();
    app.renderer.drawn.clear();
}

// One name for each draw, so a section drawn twice is listed twice.
std::vector<std::string> ScreenBench::DrawnSections() const {
    std::vector<std::string> names;
    for (const FakeRenderer::DrawnSection& drawn : app.renderer.sections)
        names.push_back(app.assets.SectionName(drawn.texture));
    return names;
}

std::vector<std::string> ScreenBench::DrawnTexts() const {
    std::vector<std::string> texts;
    for (const FakeRenderer::Text& text : app.renderer.texts) texts.push_back(text.text);
    return texts;
}

bool ScreenBench::Drew(const std::string& text) const {
    const std::vector<std::string> texts = DrawnTexts();
    // The whole text must match: "Score" is not found in "Score 10".
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string ScreenBench::TopName() const {
    CGameState* top = app.GetTopState();
    return top ? top->name : std::string();
}

void ScreenBench::ClickOn(const CComponent* control) {
    RECT rect;
    control->GetScreenRect(rect);
    // Whole-number middle: left 100 and right 141 give 120.
    const s32 x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    // The polled position is set as well, so that it agrees with the messages.
    app.input.mouse = POINT{x, y};
    // A move without buttons, the press, then the release. The first message puts the pointer over
    // the control with the button up, so that the second is a change from up to down.
    for (u32 buttons : {0u, 1u, 0u}) {
        InputMessage message;
        message.type = kInputMouse;
        message.x = static_cast<s16>(x);
        message.y = static_cast<s16>(y);
        message.buttons = buttons;
        app.input.Dispatch(&message);
    }
}
