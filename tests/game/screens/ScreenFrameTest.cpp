// The common screen frame: states by name, the standard page, leaving a page.
#include "support/ScreenBench.h"
#include "game/screens/ScreenState.h"
#include "game/screens/StandardPage.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/gui/GUIManager.h"
#include "quellax/gui/Hottip.h"
#include "quellax/gui/Screen.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

// One row per state: the key it is registered under, and the name the created object carries. They
// differ only for the menu, "GSMenu" against "GSMENU", so one cannot stand in for the other.
struct NamedState {
    const char* className;
    const char* instanceName;
};

TEST(ScreenStates, EveryStateIsCreatedByItsClassNameAndNamedAsTheFrameAnnouncesIt) {
    // All fourteen: each one the frame cannot create by its name is a screen the game
    // can never show.
    const NamedState states[] = {
        {"GSSplashScreen", "GSSplashScreen"}, {"GSInitProgress", "GSInitProgress"}, {"GSMenu", "GSMENU"},
        {"GSAbout", "GSAbout"},               {"GSConfig", "GSConfig"},             {"GSHighscore", "GSHighscore"},
        {"GSEnterName", "GSEnterName"},       {"GSIntro", "GSIntro"},               {"GSGame", "GSGame"},
        {"GSGameOver", "GSGameOver"},         {"GSLoadGame", "GSLoadGame"},         {"GSSaveGame", "GSSaveGame"},
        {"GSShip", "GSShip"},                 {"GSSubMenu", "GSSubMenu"},
    };
    ScreenBench bench;
    for (const NamedState& row : states) {
        // The created object belongs to the caller, so the unique_ptr deletes it at the end of
        // each round; state is only a view of it.
        std::unique_ptr<IObject> object(CreateObject(GetClassRegistry(), row.className));
        CGameState* state = dynamic_cast<CGameState*>(object.get());
        ASSERT_NE(nullptr, state) << row.className;
        EXPECT_EQ(row.instanceName, state->name);
        // The clone is a separate object to be deleted as well, and it must carry the instance
        // name along.
        std::unique_ptr<CGameState> clone(state->Clone());
        EXPECT_EQ(row.instanceName, clone->name);
        // The state was created but never shown, and a notification nobody claims must come back
        // as not handled.
        EXPECT_FALSE(state->OnNotify(GUINotify()));
    }
}

TEST(ScreenStates, AnUnregisteredNameChangesNothing) {
    ScreenBench bench;
    const std::string before = bench.TopName();
    // Posting only queues the request. The frame that follows handles it, so comparing the names
    // before that frame would prove nothing.
    GetGlobalQueue()->PostEvent("App.ChangeState", "GSNowhere");
    bench.app.Frame();
    EXPECT_EQ(before, bench.TopName());
}

// The smallest state the frame template accepts: it passes itself as the template argument and
// supplies the instance name. The counter shows whether a click got through to the state's own
// handler.
struct PageState : TScreenState<PageState> {
    static const char* InstanceName() { return "PageState"; }
    void Clicked(const GUINotify&) { ++clicks; }
    int clicks = 0;
};

// A plain copy of what can be seen of one button. The expected rows below are filled in by
// position, so the order of these fields must not change.
struct Placed {
    s32 x, y, w, h;
    bool enabled;
    u32 face;
    std::string icon;
};

// Takes the direct children in their order and skips whatever is not a module button, such as the
// tooltip. The order of the result therefore shows the order in which the page added its buttons.
std::vector<Placed> ButtonsOf(CScreen* root) {
    std::vector<Placed> placed;
    for (CComponent* child : root->GetChildren()) {
        CModuleButton* button = dynamic_cast<CModuleButton*>(child);
        if (!button) continue;
        placed.push_back(Placed{button->GetPosition().x, button->GetPosition().y, button->GetWidth(),
                                button->GetHeight(), button->IsEnabled(), button->GetColor(15), button->icon});
    }
    return placed;
}

TEST(StandardPage, BuildsTheRowTheDecorationsAndTooltipsAndClosesWithTheState) {
    ScreenBench bench;
    PageState state;
    // The page writes the root it creates into the pointer it is given, so state.root is set from
    // here on.
    CStandardPage page(state.root);
    ASSERT_NE(nullptr, state.root);
    EXPECT_EQ(state.root, page.GetRoot());
    EXPECT_EQ(CGUIManager::GetInstance(), state.root->GetParent());
    EXPECT_EQ(640, state.root->GetWidth());
    EXPECT_EQ(480, state.root->GetHeight());
    // The row has to exist before Serve: its six buttons start out blank and disabled, and Serve
    // then turns button 5 into a live one.
    page.AddRow();
    page.Serve(5, "Icon.Exit", kFaceRed, NotifyHandler(&state, &PageState::Clicked));
    page.AddDecorations(kSmallDecorationsFirst);
    page.AddTooltip(page.Row(5), "Quit Morvane Dranth");

    // The row comes first, then the two small decorations, then the four large ones. Everything
    // mirrors about the middle of the 640 wide page: the first button starts at 30 and the last
    // ends at 530 + 80 = 610, again 30 from the edge.
    const std::vector<Placed> expected = {
        {30, 440, 80, 30, false, kFaceBlank, ""},  {130, 420, 80, 30, false, kFaceBlank, ""},
        {230, 400, 80, 30, false, kFaceBlank, ""}, {330, 400, 80, 30, false, kFaceBlank, ""},
        {430, 420, 80, 30, false, kFaceBlank, ""}, {530, 440, 80, 30, true, kFaceRed, "Icon.Exit"},
        {264, 375, 40, 9, false, kFaceBlank, ""},  {336, 375, 40, 9, false, kFaceBlank, ""},
        {6, 383, 40, 30, false, kFaceBlank, ""},   {66, 383, 40, 30, false, kFaceBlank, ""},
        {534, 383, 40, 30, false, kFaceBlank, ""}, {594, 383, 40, 30, false, kFaceBlank, ""},
    };
    const std::vector<Placed> placed = ButtonsOf(state.root);
    // Stops the test on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ(expected.size(), placed.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].x, placed[i].x);
        EXPECT_EQ(expected[i].y, placed[i].y);
        EXPECT_EQ(expected[i].w, placed[i].w);
        EXPECT_EQ(expected[i].h, placed[i].h);
        EXPECT_EQ(expected[i].enabled, placed[i].enabled);
        EXPECT_EQ(expected[i].face, placed[i].face);
        EXPECT_EQ(expected[i].icon, placed[i].icon);
    }
    for (int i = 0; i < kRowButtons; ++i) EXPECT_NE(0u, page.Row(i)->GetStyle() & kFlatButton);

    // The tooltip comes last, attached to its button and in its font.
    CHottip* tip = dynamic_cast<CHottip*>(state.root->GetChildren().back());
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(page.Row(5), tip->GetTarget());
    EXPECT_EQ(page.Row(5)->GetFont(), tip->GetFont());
    EXPECT_EQ("Quit Morvane Dranth", tip->GetCaption());

    // The served button's click reaches the state; a blank one sends nothing.
    page.Row(5)->Notify(NOTIFY_CLICKED);
    EXPECT_EQ(1, state.clicks);

    // The other order puts the large decorations first.
    CScreen* other = nullptr;
    CStandardPage second(other);
    // No row is added to this page, so its six decorations are all that ButtonsOf finds. With the
    // four large ones in front, index 4 is the first small one, at x 264.
    second.AddDecorations(kLargeDecorationsFirst);
    const std::vector<Placed> large = ButtonsOf(other);
    ASSERT_EQ(6u, large.size());
    EXPECT_EQ(6, large[0].x);
    EXPECT_EQ(264, large[4].x);
    // No state owns this second page, so no Exit would close it; the test has to do so itself.
    CGUIManager::GetInstance()->Close(other);

    // Exit hides and disables the page at once; the next frame deletes it.
    CScreen* root = state.root;
    state.Exit();
    // The root may still be read here, since closing only hides and disables it until the next
    // frame runs.
    EXPECT_FALSE(root->IsVisible());
    EXPECT_FALSE(root->IsEnabled());
    bench.app.Frame();
    const auto& top = CGUIManager::GetInstance()->GetChildren();
    // After that frame the pointer is dangling, so it is only compared with the manager's children
    // and not followed.
    EXPECT_EQ(top.end(), std::find(top.begin(), top.end(), root));
}

TEST(StandardPage, ACloneSharesThePageOfItsSource) {
    ScreenBench bench;
    PageState state;
    CStandardPage page(state.root);
    std::unique_ptr<CGameState> clone(state.Clone());
    PageState* copy = dynamic_cast<PageState*>(clone.get());
    ASSERT_NE(nullptr, copy);
    // Cloning copies the pointer, not the page, so closing it through either state closes it for
    // both. Only the copy exits here.
    EXPECT_EQ(state.root, copy->root);
    CScreen* root = state.root;
    copy->Exit();
    EXPECT_FALSE(root->IsVisible());
    // Runs the frame that deletes the closed page while the bench still exists.
    bench.app.Frame();
}

} // namespace
