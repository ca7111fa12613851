#pragma once
// The loading screen between the splash and the main menu: builds the 41 Dranths of the
// game (1 to 21, then 51 to 70 of the Second Dranth modes), one per frame, behind the
// cockpit with all its buttons blank and the percentage done.
#include "ScreenState.h"

class GSInitProgress : public TScreenState<GSInitProgress> {
public:
    static const char* InstanceName() { return "GSInitProgress"; }
    static const s32 kDranthCount = 41;

    void Enter() override;
    void Render(IRenderer* renderer) override;
    void Update(float seconds) override;

    // The last Dranth built (0 before the first) and how many were built.
    s32 dranthNumber = 0;
    s32 steps = 0;

protected:
    // The application's Dranth loader; its answer is not looked at (a Dranth that fails
    // to load does not stop the loading).
    virtual void BuildDranth(u32 number);
};
