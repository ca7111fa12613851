// The intro on the frame pump: the modes the unlock settings open, the shutter that any
// choice, Escape or the story's end closes, the mode the game starts in, and the story's
// rows as they scroll and fade.
#include "support/ScreenBench.h"
#include "game/screens/Intro.h"
#include "game/screens/StandardPage.h"
#include "quellax/graphics/Palette.h"
#include "quellax/gui/Hottip.h"
#include "quellax/gui/Screen.h"
#include <gtest/gtest.h>

namespace {

// Runs the intro against the bench's fake application and checks its buttons, timing, chosen mode
// and drawing. IntroBench writes the unlock settings, shows a RecordingIntro and empties the sound
// log; a test then clicks, presses Escape or pumps frames. When the shutter is shut the intro
// calls StartGame, which here just notes the mode in the bench's vector, and the cockpit replaces
// the intro. The vector and the request recorder belong to the bench, so they can still be read
// after that, while the intro pointer can't.
class RecordingIntro : public GSIntro {
public:
    explicit RecordingIntro(std::vector<u32>* started) : started_(started) {}

protected:
    void StartGame(u32 chosen) override { started_->push_back(chosen); }

private:
    // Borrowed from the bench, which must outlive the intro.
    std::vector<u32>* started_;
};

struct IntroBench : ScreenBench {
    explicit IntroBench(const std::vector<const char*>& unlocked = {}) {
        // The settings go in before the intro is made and shown, because tests read the buttons'
        // state straight afterwards without running a frame.
        for (const char* setting : unlocked) app.settings.SetInt(setting, 1);
        intro = new RecordingIntro(&started);
        Show(intro);
        // Sounds from start-up and from showing the intro are dropped, so counts begin with the
        // test's own actions.
        app.sound.calls.clear();
    }
    // Each comparison adds 0 or 1, so other sounds played in the same frames don't disturb the
    // count.
    size_t ShutterSounds() const {
        const u32 shutter = app.GetSoundAsset("Shutter.Close");
        size_t count = 0;
        for (const SoundCall& call : app.sound.CallsOf("Play")) count += call.sound == shutter;
        return count;
    }
    std::vector<u32> started;
    // Built before the constructor's body shows the intro, so a test that reads heard[0] means the
    // first request since then.
    RequestRecorder requests;
    // Valid until the shutter is shut and the cockpit replaces it.
    RecordingIntro* intro;
};

TEST(Intro, UnlockSettingsOpenTheirModeButtonsAndEveryButtonHasItsTooltip) {
    struct Row {
        const char* name;
        std::vector<const char*> unlocked;
        // The settings run against the button order: bonus 1 opens index 4, bonus 2 index 3, bonus
        // 3 index 2, and bonus 4 opens indices 0 and 1 together.
        bool open[GSIntro::kModeButtons]; // row buttons 1 to 5
    } rows[] = {
        {"nothing unlocked", {}, {false, false, false, false, false}},
        {"bonus 1: Saucer Attack", {"UnlockedBonus1"}, {false, false, false, false, true}},
        {"bonus 2: The Second Dranth", {"UnlockedBonus2"}, {false, false, false, true, false}},
        {"bonus 3: Bonus Hunt", {"UnlockedBonus3"}, {false, false, true, false, false}},
        {"bonus 4: both Boosted modes", {"UnlockedBonus4"}, {true, true, false, false, false}},
        {"everything",
         {"UnlockedBonus1", "UnlockedBonus2", "UnlockedBonus3", "UnlockedBonus4"},
         {true, true, true, true, true}},
    };
    const char* const icons[] = {"Icon.Play", "Icon.Play", "Module.KV", "Icon.Play", "Module.Freezer"};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new bench for each row keeps one row's unlocks out of the next.
        IntroBench bench(row.unlocked);
        for (int index = 0; index < GSIntro::kModeButtons; ++index) {
            CModuleButton* button = bench.intro->modeButtons[index];
            SCOPED_TRACE(index + 1);
            EXPECT_EQ(row.open[index], button->IsEnabled());
            EXPECT_EQ(row.open[index] ? kFaceGreen : kFaceBlank, button->GetColor(15));
            EXPECT_EQ(row.open[index] ? icons[index] : "", button->icon);
        }
        EXPECT_TRUE(bench.intro->skipButton->IsEnabled());
        EXPECT_EQ("Icon.Back", bench.intro->skipButton->icon);
        std::vector<std::string> tips;
        // Tooltips are collected in child order and compared as a whole list, so a missing, extra
        // or reordered one fails. The list is the same in each row: locked buttons keep their
        // tooltips too.
        for (CComponent* child : bench.intro->root->GetChildren())
            if (CHottip* tip = dynamic_cast<CHottip*>(child)) tips.push_back(tip->GetCaption());
        const std::vector<std::string> expected = {"Skip Intro",  "The Second Dranth",        "Saucer Attack",
                                                   "Bonus Hunt", "The Second Dranth Boosted", "Classic Boosted"};
        EXPECT_EQ(expected, tips);
    }
}

TEST(Intro, WithoutInputTheStoryClosesAt78SecondsAndClassicStarts1Point2SecondsLater) {
    IntroBench bench;
    int closedFrame = 0, startedFrame = 0;
    // The limit of 340 frames is 85 seconds, past the expected start, so an intro that doesn't end
    // fails the checks below instead of looping for ever.
    for (int frame = 1; frame <= 340 && !startedFrame; ++frame) {
        bench.app.Frame(0.25f);
        // The shutter's sound marks the closing; the intro is gone once the game started.
        if (bench.ShutterSounds() && !closedFrame) closedFrame = frame;
        if (!bench.started.empty()) startedFrame = frame;
    }
    // 312 frames of 0.25 seconds are 78 seconds, at which the scroll, starting from 20 and gaining
    // 10 a second, reaches 800.
    EXPECT_EQ(312, closedFrame); // 20 + 10 * 78 = 800
    // The shutter moves from the closing frame on, 50 a quarter second: 240 in the fifth.
    EXPECT_EQ(316, startedFrame);
    EXPECT_EQ(std::vector<u32>{kModeClassic}, bench.started);
    ASSERT_FALSE(bench.requests.heard.empty());
    EXPECT_EQ("App.ChangeState GSGame", bench.requests.heard[0]);
    EXPECT_EQ(1u, bench.ShutterSounds());
}

// kEscape goes in as a key press; the others are click notifications sent straight to a button.
enum Action { kEscape, kSkip, kBonusHunt, kSaucerAttack, kClassicBoosted };

TEST(Intro, TheGameStartsInTheModeOfTheLastChoiceBeforeTheShutterIsShut) {
    struct Row {
        const char* name;
        std::vector<Action> actions;
        u32 mode;
        // Escape leaves the mode buttons open, so a mode picked while the shutter is moving still
        // counts and plays the sound again, which makes two. A second Escape adds none.
        size_t sounds;
        bool modeButtonsOpen; // Bonus Hunt, once the actions are done
    } rows[] = {
        {"Skip", {kSkip}, kModeClassic, 1, false},
        {"Escape", {kEscape}, kModeClassic, 1, true},
        {"a second Escape does nothing", {kEscape, kEscape}, kModeClassic, 1, true},
        {"Bonus Hunt", {kBonusHunt}, kModeBonusHunt, 1, false},
        {"Escape, then Saucer Attack", {kEscape, kSaucerAttack}, kModeSaucerArena, 2, false},
        {"Classic Boosted", {kClassicBoosted}, kModeClassicBoosted, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        IntroBench bench({"UnlockedBonus1", "UnlockedBonus3", "UnlockedBonus4"});
        GSIntro* intro = bench.intro;
        for (Action action : row.actions) {
            if (action == kEscape) bench.app.input.pendingPresses.insert(1);
            if (action == kSkip) intro->skipButton->Notify(NOTIFY_CLICKED);
            if (action == kBonusHunt) intro->modeButtons[2]->Notify(NOTIFY_CLICKED);
            if (action == kSaucerAttack) intro->modeButtons[4]->Notify(NOTIFY_CLICKED);
            if (action == kClassicBoosted) intro->modeButtons[0]->Notify(NOTIFY_CLICKED);
            // Two actions take half a second at most, which brings the shutter to 100 of 240, so
            // the intro still exists for the checks after the loop.
            bench.app.Frame(0.25f);
        }
        EXPECT_TRUE(intro->closing);
        EXPECT_FALSE(intro->skipButton->IsEnabled());
        EXPECT_EQ(row.modeButtonsOpen, intro->modeButtons[2]->IsEnabled());
        // Eight frames move the shutter by up to 400, well past 240. From here on the local intro
        // pointer must not be used.
        bench.app.Frames(8, 0.25f); // the intro is replaced once shut
        EXPECT_EQ(std::vector<u32>{row.mode}, bench.started);
        ASSERT_FALSE(bench.requests.heard.empty());
        EXPECT_EQ("App.ChangeState GSGame", bench.requests.heard[0]);
        EXPECT_EQ(row.sounds, bench.ShutterSounds());
    }
}

TEST(Intro, StoryRowsScrollUpAndFadeAtTheTopAndTheBottom) {
    IntroBench bench;
    GSIntro* intro = bench.intro;
    ASSERT_NE(nullptr, bench.app.GetFont("Font.Text")) << "the story is wrapped in the page's font";
    ASSERT_GT(intro->storyLines.size(), 20u);
    bench.ClearRecords();
    // A frame of zero length draws without moving the scroll.
    bench.app.Frame(0.0f);
    EXPECT_FALSE(bench.Drew(intro->storyLines[0])) << "at entry no line is in the window yet";

    // Scroll 244.5: n = 245, rows from line 2 (top, leaving) to line 11 (bottom, entering),
    // each at 338 + 18 L - 245, faded by 11 / 18 of the way.
    intro->scroll = 244.5f;
    bench.ClearRecords();
    intro->Render(&bench.app.renderer);
    const std::vector<FakeRenderer::Text>& texts = bench.app.renderer.texts;
    ASSERT_EQ(10u, texts.size());
    // 11 * 5.5555553 is 61.1, cut to 61: the entering bottom row is scaled by 61 percent and the
    // leaving top row by the remaining 39.
    const u32 percent = static_cast<u32>(11 * 5.5555553f);
    for (size_t row = 0; row < texts.size(); ++row) {
        const size_t line = row + 2;
        SCOPED_TRACE(line);
        EXPECT_EQ(intro->storyLines[line], texts[row].text);
        EXPECT_EQ(60, texts[row].x);
        EXPECT_EQ(338 + 18 * static_cast<int>(line) - 245, texts[row].y);
        u32 colour = 0xFFFFFFFF;
        if (row == 0) colour = ScaleColour(colour, 100 - percent);
        if (row == 9) colour = ScaleColour(colour, percent);
        EXPECT_EQ(colour, texts[row].colour);
    }
    // The expected colours come from ScaleColour itself, so this also makes sure that the fade
    // changes the colour at all.
    EXPECT_NE(0xFFFFFFFFu, texts[0].colour);
    EXPECT_NE(0xFFFFFFFFu, texts[9].colour);
}

TEST(Intro, TheClosingShutterHalvesMoveInFromTheEdges) {
    IntroBench bench;
    bench.intro->skipButton->Notify(NOTIFY_CLICKED);
    bench.app.Frame(0.5f); // shutter at 100
    bench.ClearRecords();
    bench.intro->Render(&bench.app.renderer);
    std::vector<std::pair<std::string, POINT>> shutter;
    const std::vector<std::string> names = bench.DrawnSections();
    // Names and positions are parallel lists in drawing order, so one index serves both.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(0, 8, "Shutter.") == 0) shutter.push_back({names[i], bench.app.renderer.sectionPositions[i]});
    ASSERT_EQ(12u, shutter.size());
    // With the shutter at 100 the upper pair stands at -156 and -28, and the lower pair at 480 -
    // 100 = 380 and 608 - 100 = 508.
    const std::pair<const char*, s32> column[] = {
        {"Shutter.Bottom", 100 - 256}, {"Shutter.Top", 100 - 128}, {"Shutter.Bottom", 380}, {"Shutter.Top", 508}};
    for (size_t i = 0; i < shutter.size(); ++i) {
        SCOPED_TRACE(i);
        // The pieces come column by column, four to a column: piece 6 is the third of column 1, at
        // x 256 and y 380.
        EXPECT_EQ(column[i % 4].first, shutter[i].first);
        EXPECT_EQ(static_cast<s32>(256 * (i / 4)), shutter[i].second.x);
        EXPECT_EQ(column[i % 4].second, shutter[i].second.y);
    }
}

} // namespace
