#pragma once
// The finale in the ship, once the goal of a game is reached: a congratulation that
// scrolls slowly upward over the scene and tells which bonus the game unlocked. Reaching
// it unlocks the bonus modes ("UnlockedBonus1", then "UnlockedBonus3" from The Second
// Dranth and "UnlockedBonus4" from a Bonus Hunt with all 100 items). When the text has
// scrolled through, the game ends: on to the name entry for a high score, else the menu,
// and the running game is reset.
//
// The ship screen holds one, calls SetUp at the end of its Enter when it is the finale,
// Update each frame and Render over the scene, and empties its page with EmptyShipPage.
#include "quellax/core/Types.h"
#include <string>
#include <vector>

class CModuleButton;
class CRegistry;
class CRover;
class IRenderer;

class CShipFinale {
public:
    // The text and the scroll end of a finale in mode, with the rover's bonus items;
    // writes the unlock settings the finale earns. The scroll starts again at 20.
    void Compose(u32 mode, const CRover* rover, CRegistry& settings);
    // Compose for the running game, and the text broken into lines of the text font.
    void SetUp();
    // Scrolls; once the end is reached posts where the game goes on and resets it. True
    // from then on (the ship leaves at the end of the frame).
    bool Update(f32 seconds);
    // Ten rows from y 140, the top one fading out, the bottom one fading in.
    void Render(IRenderer* renderer) const;

    std::string text;
    std::vector<std::string> lines;
    f32 scroll = 20.0f;
    f32 scrollEnd = 450.0f;
    bool ended = false;
};

// The ship's page in the finale: no menu (icons gone and the buttons disabled, so neither
// saving nor leaving escapes the finale before the game is reset), the slots show no
// modules, the arrows blank and disabled.
void EmptyShipPage(CModuleButton* const (&menu)[4], CModuleButton* const (&slots)[6],
                   CModuleButton* const (&arrows)[2]);
