#pragma once
// The parts of the page that the load and save screens share: the list of save names in
// the screens' green, with its bare arrows, and the label under it that shows the chosen
// save's description.
#include "SaveFileList.h"
#include "quellax/gui/NotifyHandler.h"

class CLabel;
class CListBox;
class CStandardPage;

const u32 kSaveTextColour = 0xFFC0FFC0;
const u32 kSaveFieldColour = 0xFF408040;

// At (80, 170), 480 x 100, a press selects, the bar folds away while every row fits.
CListBox* AddSaveList(CStandardPage& page, const NotifyHandler& onSelect);
// One row per entry, in order.
void FillSaveList(CListBox* list, const std::vector<SaveEntry>& entries);
// A wrapped text at (80, y), 480 wide, without background.
CLabel* AddSaveText(CStandardPage& page, s32 y, s32 height, const std::string& text);
