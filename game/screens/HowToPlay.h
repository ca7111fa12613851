#pragma once
// "How to Play": eleven pages of help in a text box inside the cockpit frame, paged by two
// arrows, with a page counter and Back to the main menu.
#include "ScreenState.h"

class CLabel;
class CModuleButton;

class GSAbout : public TScreenState<GSAbout> {
public:
    static const char* InstanceName() { return "GSAbout"; }
    static const int kPages = 11;
    // The text of page 1 to 11.
    static const char* PageText(int page);

    void Enter() override;
    void Render(IRenderer* renderer) override;
    void Update(float seconds) override;

    void ShowPage();
    void PreviousPage(const GUINotify&);
    void NextPage(const GUINotify&);
    void OnBack(const GUINotify&) { RequestChange("GSMenu"); }

    CModuleButton* previousButton = nullptr;
    CModuleButton* nextButton = nullptr;
    int page = 1;
    CLabel* textBox = nullptr;
};
