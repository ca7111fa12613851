// The ship's module handling. The table module is always a copy of the stored module at
// the stored index (the table is empty exactly when the index is -1), so a module only
// changes owner through four steps: slot to storage, storage to slot, a sale, the cargo
// into a slot. Leaving the screen at any moment therefore loses nothing.
#include "GameApp.h"
#include "ModuleButton.h"
#include "Ship.h"
#include "game/world/Rover.h"
#include "quellax/core/TextFormatter.h"
#include "quellax/gui/Label.h"

// The buttons hold copies of the modules, so they show a change in the rover's slots only after
// this has run.
void GSShip::RefreshModuleButtons() {
    CRover* rover = Rover();
    if (!rover) return;
    for (u32 slot = 0; slot < CRover::kSlots; ++slot)
        if (slotButtons[slot]) slotButtons[slot]->module = rover->slots[slot];
}

// With an idle table, a click takes the module out of an occupied slot. With a module on the
// table, it sends that module to the clicked slot, as an exchange when the slot is occupied.
void GSShip::OnModuleSlot(const GUINotify& notification) {
    if (finale || IsBusy()) return;
    CRover* rover = Rover();
    s32 slot = -1;
    for (s32 index = 0; index < 6; ++index)
        if (notification.sender == slotButtons[index]) slot = index;
    if (slot < 0) return;
    const bool occupied = !rover->slots[slot].IsEmpty();
    switch (panelState) {
    case kPanelIdle:
        if (!occupied) return;
        tableModule = rover->slots[slot];
        // The module is copied to the table and into storage before RemoveModule empties the slot;
        // afterwards there would be nothing left to copy.
        rover->store.push_back(tableModule);
        storedIndex = static_cast<s32>(rover->store.size()) - 1;
        rover->RemoveModule(static_cast<u32>(slot));
        panelState = kPanelSlideInFromSlot;
        panelPosition = kLeftExit;
        // Drawn lit on the table; the stored copy keeps the flag it had in the slot.
        tableModule.active = true;
        SetEmptyMenu();
        AnimateRight();
        break;
    case kPanelOnTable:
    case kPanelAnalysing:
        // Only the target is noted here. The slots and the storage change in StepModulesOnArrival,
        // once the table module has slid away.
        targetSlot = slot;
        if (occupied) {
            panelState = kPanelOutForNext;
            SetEmptyMenu();
            AnimateRightLong();
        } else {
            panelState = kPanelToSlot;
            SetEmptyMenu();
            AnimateLeft();
        }
        break;
    default:
        break;
    }
}

// The callers must have set storedIndex to an existing entry, since it is used here without a
// check.
void GSShip::ShowStoredModule() {
    CRover* rover = Rover();
    tableModule = rover->store[static_cast<size_t>(storedIndex)];
}

// Completes the move that panelState names. Installing and selling end in the idle state with an
// empty table, while the two states for leaving the table lead into a second slide that brings in
// another module.
void GSShip::StepModulesOnArrival() {
    CRover* rover = Rover();
    std::vector<CModule>& store = rover->store;
    // Worked out before any case changes the storage. An index without an entry blocks the
    // installation as well as the erasing, so a module is not installed while no stored copy can
    // be removed for it.
    const bool indexValid = storedIndex >= 0 && storedIndex < static_cast<s32>(store.size());
    switch (panelState) {
    case kPanelToSlot:
        panelState = kPanelIdle;
        // InstallModule answers the slot it used, and only the wanted one counts as success. The
        // stored copy is erased only after that, so the module has an owner throughout.
        if (indexValid && rover->InstallModule(tableModule, targetSlot) == targetSlot) {
            rover->ActivateModule(static_cast<u32>(targetSlot));
            store.erase(store.begin() + storedIndex);
        }
        // A refused installation leaves the module in storage.
        tableModule.type = kModuleNone;
        storedIndex = -1;
        RefreshModuleButtons();
        SetIdleMenu();
        break;
    case kPanelSold:
        panelState = kPanelIdle;
        tableModule.type = kModuleNone;
        // SellModule has already credited the value, so only the stored copy remains to be
        // removed.
        if (indexValid) store.erase(store.begin() + storedIndex);
        storedIndex = -1;
        SetIdleMenu();
        break;
    case kPanelOutForPrevious:
        // Steps back with a wrap: with four stored modules, index 2 becomes 1 and index 0 becomes
        // 3.
        storedIndex = storedIndex <= 0 ? static_cast<s32>(store.size()) - 1 : storedIndex - 1;
        ShowStoredModule();
        panelPosition = kRightExit;
        panelState = kPanelInFromRight;
        break;
    case kPanelOutForNext:
        // The target tells two uses of this state apart: OnNext sets -1 to browse, and
        // OnModuleSlot sets the clicked slot for an exchange.
        if (targetSlot != -1 && !rover->slots[targetSlot].IsEmpty()) {
            // The exchange: the slot's module joins the storage and comes onto the table;
            // the one that lay there stays stored.
            store.push_back(rover->slots[targetSlot]);
            storedIndex = static_cast<s32>(store.size()) - 1;
            rover->RemoveModule(static_cast<u32>(targetSlot));
        } else {
            // Steps forward with a wrap: with four stored modules, index 3 becomes 0.
            storedIndex = storedIndex + 1 >= static_cast<s32>(store.size()) ? 0 : storedIndex + 1;
        }
        ShowStoredModule();
        panelPosition = kLeftExit;
        panelState = kPanelInFromLeft;
        break;
    default:
        break;
    }
}

void GSShip::OnAnalysis(const GUINotify& notification) {
    if (IsBusy() || !notification.sender) return;
    const std::string caption = notification.sender->GetCaption();
    if (caption == "ENTER DRANTH")
        EnterChosenDranth();
    else if (caption == "ANALYSIS")
        AnimateAnalysis();
}

void GSShip::AnimateAnalysis() {
    panelState = kPanelAnalysing;
    QueuePoses(AnalysisKeyPoses());
    SetEmptyMenu();
}

// BlendPoses calls this whenever it takes the last pose from its queue, whatever the poses were
// for, so the state check limits the figures to an analysis. The state stays kPanelAnalysing
// afterwards, and the slot and arrow handlers accept it just like kPanelOnTable.
void GSShip::ShowModuleInfo() {
    if (panelState != kPanelAnalysing) return;
    SetModuleMenu();
    std::string text = AddUnsigned(MakeFormatter("Efficiency: %1%\n"), tableModule.efficiency).Str();
    text += AddUnsigned(MakeFormatter("Power: %1%\n"), tableModule.power).Str();
    text += AddUnsigned(MakeFormatter("Value: %1%\n"), tableModule.value).Str();
    infoLabel->SetCaption(text);
    infoLabel->SetVisible(true);
}

void GSShip::OnDismantle(const GUINotify& notification) {
    if (IsBusy() || !notification.sender) return;
    const std::string caption = notification.sender->GetCaption();
    if (caption == "DISMANTLE") {
        SellModule();
    } else if (caption == "INSTALL MODULE") {
        CRover* rover = Rover();
        const s32 slot = rover->InstallCargoModule();
        // With no slot for the cargo, both the menu and the cargo stay as they were.
        if (slot == -1) return;
        SetMenu("LEAVE SHIP", "", "", "SAVE GAME");
        rover->cargo.type = kModuleNone;
        slotButtons[slot]->module = rover->slots[slot];
    }
}

// The score and the label change at the click, while StepModulesOnArrival clears the table and the
// storage after the slide. The table module has to keep its value until the text is made.
void GSShip::SellModule() {
    CRover* rover = Rover();
    panelState = kPanelSold;
    SetEmptyMenu();
    rover->score += static_cast<s32>(tableModule.value);
    CTextFormatter text = MakeFormatter("Sold for %1% kilo credits\nYour total now: %2%");
    text = AddUnsigned(AddUnsigned(text, tableModule.value), static_cast<u32>(rover->score));
    infoLabel->SetCaption(text.Str());
    infoLabel->SetVisible(true);
    AnimateRight();
}

// In the Dranth choice the arrow turns the planet, otherwise it browses the storage. A module on
// the table must slide out first, and StepModulesOnArrival then picks its neighbour; an empty
// table takes the last stored module straight away and needs only the slide in.
void GSShip::OnPrevious(const GUINotify&) {
    if (IsBusy()) return;
    if (panelState == kPanelDranthChoice) {
        ChooseDranth(-1);
        return;
    }
    if (panelState != kPanelIdle && panelState != kPanelOnTable && panelState != kPanelAnalysing) return;
    CRover* rover = Rover();
    if (rover->store.empty()) return;
    if (!tableModule.IsEmpty()) {
        panelState = kPanelOutForPrevious;
        AnimateLeftLong();
    } else {
        storedIndex = static_cast<s32>(rover->store.size()) - 1;
        ShowStoredModule();
        panelPosition = kRightExit;
        panelState = kPanelInFromRight;
        AnimateLeft();
    }
    SetEmptyMenu();
}

// The counterpart of OnPrevious with the slides going right. From an empty table it too begins
// with the last stored module, not the first.
void GSShip::OnNext(const GUINotify&) {
    if (IsBusy()) return;
    if (panelState == kPanelDranthChoice) {
        ChooseDranth(+1);
        return;
    }
    if (panelState != kPanelIdle && panelState != kPanelOnTable && panelState != kPanelAnalysing) return;
    CRover* rover = Rover();
    if (rover->store.empty()) return;
    if (!tableModule.IsEmpty()) {
        // Marks this as browsing. A slot left over from an earlier click could turn it into an
        // exchange.
        targetSlot = -1;
        panelState = kPanelOutForNext;
        AnimateRightLong();
    } else {
        storedIndex = static_cast<s32>(rover->store.size()) - 1;
        ShowStoredModule();
        panelPosition = kLeftExit;
        panelState = kPanelInFromLeft;
        AnimateRight();
    }
    SetEmptyMenu();
}
