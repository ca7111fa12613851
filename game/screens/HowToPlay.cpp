/*
 * Pages through a fixed array of help texts. The member page, counted from 1, is the single state:
 * the arrow handlers change it, ShowPage copies the matching text into the text box, and Render
 * prints it as a counter. The handlers also keep the arrows in step with it, so that an arrow is
 * disabled at the end it points to.
 */
#include "HowToPlay.h"
#include "GameApp.h"
#include "StandardPage.h"
#include "game/world/CockpitDrawing.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/Label.h"

namespace {

// Constructed during static initialisation, which makes the screen known by name before it is
// first asked for. The name is the same as InstanceName returns, so change both together.
const ClassRegistration registration("GSAbout", &GSAbout::Create);

// One entry per page, separated by commas; neighbouring literals without a comma join into one
// text. A missing comma would therefore merge two pages and leave a null pointer in the last
// entry, which PageText would hand out. More than kPages entries do not compile.
const char* const kPageTexts[GSAbout::kPages] = {
    "Morvane Dranth is a game of exploration and strategy.\n\nExplore the dranths for the hulks and loot their "
    "modules to enhance your rover. You also have to defend your rover against the Guardian system that will send "
    "saucers hunting you down. Careful planning is needed as you have only six slots for enhancement modules.",
    "In the upper cockpit area you see six screens. Some are always active, some can be activated by installing "
    "modules of a certain type.\n\nThe default screens are a hulk radar, a movement control, a power indicator and "
    "the shield array.",
    "On the bottom cockpit area there are six module slots and several control buttons.\n\nTwo of the module slots "
    "are preset with the most basic weapon and shield module. Try to upgrade them as soon as possible. Be careful "
    "that you always have a weapon module equipped, without it you are defenseless.\n\nTo toggle a module on or off "
    "simply click on it. Note that you can only have one module of a type activated.",
    "Manouver your rover with the cursor keys (default).\nWhen you get into close vicinity to a hulk the icon "
    "\"Loot Hulk\" is enabled. Push this button to send out your kar vex robot to fetch the module. While the kar "
    "vex robot is doing its job you cannot move. Once it returned you can install the module into one of the rovers "
    "slots.\n\nIf your karvex bot is destroyed you have to return to your orbiting ship to install a new one.",
    "To return to your ship push the \"Call Ship\" control button. Note that you cannot return while you're being "
    "attacked or looting.",
    "In your main ship you can store the collected modules for later retrieval. To put a module on the analysis "
    "table simply click onto it.\n\nOnce a module is on the table it can be analysed or directly sold (adding up to "
    "your final score). To cycle through the stored modules push the Left and Right button.\n\nInstall the current "
    "module by clicking on an empty spot.",
    "When you're done you can leave the ship again. Select a Dranth and go looting.\n\nBe careful though, you can "
    "enter the higher Dranths directly from the start, but you'll be blown apart in no time!",
    "The Ancients consisted of different alien people. The alien origin is burnt on the right half of a module, "
    "while the icon on the left half indicates the type of module.\n\nThe following types are known: Weapons, "
    "Shield, Power Generator, Power Storage, Jamming. There may be more types out there, you will have to "
    "experiment for yourselves.",
    "Also note the colors. Close colors have a different efficiency. If you hit an orange saucer (implies orange "
    "shield) a yellow laser shot will not be as effective as a blue one.",
    "ACCESSIBILITY:\n\nThere are several options that let you modify the difficulty level as well as the enemy "
    "behaviour.\n\nYou can also opt to display a mouse-driven movement panel which remedies the need for keyboard "
    "access.",
    "CREDITS:\n\nMorvane Dranth was designed, written and drawn by a small team who love canyons, saucers and "
    "salvage.\n\nThe title music, the sounds and the droid Tobrek were made for this game. Thank you for playing, "
    "and good hunting on Morvane.",
};

const int kBackButton = 5;

} // namespace

// Page numbers start at 1, so page 1 reads entry 0 and page 11 entry 10. Numbers such as 0 or 12
// give an empty text instead of reading outside the array.
const char* GSAbout::PageText(int number) {
    return number >= 1 && number <= kPages ? kPageTexts[number - 1] : "";
}

void GSAbout::Enter() {
    CStandardPage builder(root);
    // Created empty; ShowPage fills it below. The multiline and word-wrap flags matter because the
    // texts hold line breaks and paragraphs longer than the box is wide.
    textBox = builder.AddLabel(80, 140, 480, 230, ALIGN_MULTILINE | ALIGN_WORDWRAP, "", 0xFF80C080);
    builder.AddRow();
    builder.Serve(kBackButton, "Icon.Back", kFaceGreen, NotifyHandler(this, &GSAbout::OnBack));
    builder.AddDecorations(kLargeDecorationsFirst, false);
    previousButton = builder.AddIconButton(kLeftArrowPlace, 40, 9, "Icon.Left", kFaceBlank,
                                           NotifyHandler(this, &GSAbout::PreviousPage));
    nextButton = builder.AddIconButton(kRightArrowPlace, 40, 9, "Icon.Right", kFaceBlank,
                                       NotifyHandler(this, &GSAbout::NextPage));
    if (IRenderer* renderer = GetGameApp().GetRenderer()) renderer->SetState(kStateClearColour, 0xFF000000, 0);
    builder.AddTooltip(builder.Row(kBackButton), "Back to Main Menu");
    builder.AddTooltip(previousButton, "Previous Page");
    builder.AddTooltip(nextButton, "Next Page");
    // Set on each entry, so a visit starts at the first page whatever page was shown before. It
    // has to come before ShowPage, which reads it.
    page = 1;
    ShowPage();
    // Page 1 has no predecessor. Later changes to the arrows are made by the two page handlers.
    previousButton->Enable(false);
}

// Needs textBox, so it may be called only after Enter has created the label.
void GSAbout::ShowPage() { textBox->SetCaption(PageText(page)); }

// Leaving a page downward means a next page exists, so the other arrow is enabled again. From page
// 2 the number becomes 1, the text changes, and the check at the end then disables this arrow.
void GSAbout::PreviousPage(const GUINotify&) {
    if (page > 1) {
        --page;
        ShowPage();
        nextButton->Enable(true);
    }
    if (page == 1) previousButton->Enable(false);
}

void GSAbout::NextPage(const GUINotify&) {
    // Keeps page within 1 to kPages even if the handler is called while its button is disabled.
    if (page < kPages) {
        ++page;
        ShowPage();
        previousButton->Enable(true);
    }
    // Tested after the step, so the arrow goes off on arrival: from page 10 the click shows page
    // 11 and disables Next at once.
    if (page == kPages) nextButton->Enable(false);
}

void GSAbout::Render(IRenderer* renderer) {
    renderer->SetBlendPreset(kBlendAlphaTested);
    // The total is written into the text and does not follow kPages; a change in the number of
    // pages has to be made here too.
    const std::string counter = AddInt(MakeFormatter("Page %1%/11"), page).Str();
    renderer->DrawText(GetGameApp().GetFont("Font.Text"), 530, 350, counter, 0xFFC0FFC0, 0.0f);
    // Drawn after the counter, so the cockpit covers it wherever the two overlap.
    DrawCockpit(renderer, false, false);
}

void GSAbout::Update(float) {
    if (EscapePressed()) RequestChange("GSMenu");
}
