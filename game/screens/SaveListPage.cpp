/*
 * Building the list and filling it are separate steps, so a screen can finish its other controls
 * before the rows go in. Rows are added in the order of the entries, which lets a selection
 * handler use the row number as an index into the same vector.
 */
#include "SaveListPage.h"
#include "ScreenStyles.h"
#include "StandardPage.h"
#include "quellax/gui/GUIEvent.h"
#include "quellax/gui/Label.h"
#include "quellax/gui/ListBox.h"

CListBox* AddSaveList(CStandardPage& page, const NotifyHandler& onSelect) {
    CListBox* list = new CListBox(80, 170, 480, 100, 0, STYLE_LISTBOX_CLICK_SELECT | STYLE_LISTBOX_COLLAPSE_BAR);
    list->ModifyEdge(0, EDGE_SUNKEN);
    list->AddHandler(NOTIFY_SELECTION_CHANGED, onSelect);
    list->SetColor(5, kSaveFieldColour);
    list->SetColor(8, kSaveTextColour);
    list->SetColor(13, kSaveTextColour);
    list->SetColor(14, 0xFF000000);
    list->SetColor(25, 0xFF80C080);
    RestyleScrollbar(list->scrollbar, "GUI.ArrowUp", "GUI.ArrowDown");
    return page.Add(list);
}

// Appends without clearing first: a second call on the same list would repeat the rows and push
// row numbers past the entries.
void FillSaveList(CListBox* list, const std::vector<SaveEntry>& entries) {
    for (const SaveEntry& entry : entries) list->AddItem(entry.name, 0);
}

CLabel* AddSaveText(CStandardPage& page, s32 y, s32 height, const std::string& text) {
    return page.AddLabel(80, y, 480, height, ALIGN_MULTILINE | ALIGN_WORDWRAP, text, kSaveTextColour);
}
