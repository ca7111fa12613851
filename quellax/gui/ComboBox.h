#pragma once
// The combo box: a read-only text field shows the chosen item, a button at its right
// opens a list of items below it, and a choice closes the list and announces itself with
// NOTIFY_COMBO_SELECTED (p1 index, p2 data). While closed the list belongs to the combo
// box but lies outside the tree; while open it is a child of the GUI root in screen
// coordinates, drawn above everything and never clipped by the combo box. A root that
// deletes it, with its other children or on its own, finds it taken back: the items and
// the choice stay, and the list opens again.
//
// Screens: AddItem, then Select or SelectByData for the initial choice (which notifies,
// twice, like every change of the choice); listen for NOTIFY_COMBO_SELECTED.
#include "Button.h"
#include "Edit.h"
#include "ListBox.h"

enum ComboBoxImage : int { IMAGE_COMBO_BUTTON = 13 };

class CComboBoxBase : public CSkinnedComponent {
public:
    CComboBoxBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);
    CComboBoxBase(const CComboBoxBase&) = delete;
    // Takes an open list off the root it was put in first, then deletes it; a list that
    // the root deleted is left alone.
    ~CComboBoxBase() override;

    bool HandleEvent(const GUIEvent& event) override;
    bool OnNotify(const GUINotify& notification) override;

    virtual void OpenList();
    virtual void CloseList();
    virtual s32 AddItem(const std::string& text, u32 data) { return dropList_->AddItem(text, data); }
    // Also empties the text field.
    virtual void Clear();
    virtual std::string GetItemText(s32 index) const { return dropList_->GetItemText(static_cast<u32>(index)); }
    // Selects the item (-1 clears the list's selection and announces nothing).
    virtual void Select(s32 index);
    // The first item with that data is chosen; -1 when none has it.
    s32 SelectByData(u32 data);

    s32 GetSelected() const { return dropList_->GetSelected(); }
    bool IsListOpen() const { return listOpen_; }
    bool IsReopenAllowed() const { return reopenAllowed_; }
    CButton* GetDropButton() const { return dropButton_; }
    CEdit* GetTextField() const { return textField_; }
    CListBox* GetDropList() const { return dropList_; }

protected:
    // Out of the tree, by its own removal or an ancestor's, the combo box is nowhere to be
    // seen: its list offers no choice.
    void OnLeftTree() override;
    // The caption and the notification of the list's current selection.
    void AnnounceSelection();
    // Off the root it was put in, hidden; no focus or pointer upkeep.
    void DetachList();

    CButton* dropButton_ = nullptr;
    CEdit* textField_ = nullptr;
    CListBox* dropList_ = nullptr;
    bool listOpen_ = false;
    bool reopenAllowed_ = true;

private:
    // A root that deletes the open list finds it taken back; one that destroyed it without
    // a word has left it gone, and neither closing nor the combo box's end may touch it.
    bool ListEnded() const { return dropListLifetime_.expired(); }

    std::weak_ptr<const void> dropListLifetime_;
    // A closed list lies outside the tree, so it is its own root and delivers each of its
    // notifications to the combo box twice: the second copy is skipped.
    bool skipEcho_ = false;
};

class CComboBox : public CComboBoxBase {
public:
    // The style has no effect; the height becomes 20.
    CComboBox(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id);

    void Display(IRenderer* renderer, s32 x, s32 y) override {}
    using CSkinnedComponent::Display;
    // Also on the drop list.
    void SetSkinPiece(int index, const CImageSection& section) override;
    // A combo box with parts of its own, the same items and choice.
    IObject* Clone() const override;
    virtual void SetFontAndLayout(IFont* font);
};
