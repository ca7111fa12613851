#pragma once
// A started application on the frame pump with the image sections the screens name, for
// the tests of the screens and their buttons. Sections are told apart by name through
// the fake assets (each has its own texture).
#include "GameAppPump.h"
#include "quellax/core/EventQueue.h"
#include <memory>
#include <string>
#include <vector>

class CComponent;

// kBasicAssets and the sections of the menus, the cockpit row and the module buttons;
// made on first use, since kBasicAssets stands in another file and is made during static
// initialisation in an order no file can count on.
const std::vector<std::string>& ScreenAssets();
// Two lists of asset project lines, the first\'s first.
std::vector<std::string> JoinedAssets(std::vector<std::string> first, const std::vector<std::string>& second);

// The screens' requests as the global queue delivers them: "App.ChangeState GSMenu",
// "App.ShutDown".
class RequestRecorder : public IEventListener {
public:
    RequestRecorder();
    ~RequestRecorder() override;
    void OnEvent(const QueueEvent& event) override;
    std::vector<std::string> heard;
};

struct ScreenBench {
    ScreenBench();
    // Changes the stack to state (as a change request carried out) and runs no frame.
    void Show(CGameState* state);
    // Changes to the state of that class, created by name.
    void Show(const std::string& className);
    // ScreenAssets() and these asset project lines.
    explicit ScreenBench(const std::vector<std::string>& moreAssets);
    // Started from the generated game folder's project and files.
    explicit ScreenBench(const GeneratedGameFolder& generated);
    // In a game folder that outlives the bench, as a player's folder outlives the program:
    // what one run writes there (settings, scores, the terrain caches) the next one finds.
    explicit ScreenBench(GameFolder& keptFolder);
    // Drops what start-up and earlier frames recorded.
    void ClearRecords();
    // Names of the sections drawn since the last ClearRecords, in order.
    std::vector<std::string> DrawnSections() const;
    // Texts drawn since the last ClearRecords.
    std::vector<std::string> DrawnTexts() const;
    // Whether the text was drawn since the last ClearRecords.
    bool Drew(const std::string& text) const;
    // The top state's name, or "".
    std::string TopName() const;
    // A press and a release of the left button over the middle of control, as the input
    // plug-in reports them to the GUI; no frame runs.
    void ClickOn(const CComponent* control);

private:
    std::unique_ptr<GameFolder> ownFolder_;

public:
    GameFolder& folder;
    TestGameApp app;
};
