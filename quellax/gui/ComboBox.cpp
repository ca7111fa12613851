#include "ComboBox.h"
#include "quellax/core/IInput.h"
#include "quellax/core/Service.h"

namespace {
const s32 kButtonWidth = 20;
const s32 kRowHeight = 20;
const u32 kComboListStyle = STYLE_LISTBOX_CLICK_SELECT | STYLE_LISTBOX_COLLAPSE_BAR;
} // namespace

CComboBoxBase::CComboBoxBase(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CSkinnedComponent(x, y, w, h, id) {
    name = "ComboBox";
    RecalcClientRect();
    textField_ = new CEdit(0, 0, w - kButtonWidth, h, STYLE_EDIT_AUTOSCROLL, 0);
    textField_->ModifyStyle(STYLE_EDIT_READONLY, ~0u);
    dropButton_ = new CButton(w - kButtonWidth, 0, kButtonWidth, h, "V", 0, 0);
    dropList_ = new CListBox(0, 0, 0, 0, 0, kComboListStyle);
    dropList_->SetCaption("ComboLBox");
    dropList_->SetVisible(false);
    dropList_->ModifyEdge(EDGE_THIN, EDGE_SUNKEN | EDGE_RAISED);
    dropListLifetime_ = dropList_->GetLifetime();
    AddChild(textField_);
    AddChild(dropButton_);
    textField_->AddListener(this);
    dropButton_->AddListener(this);
    dropList_->AddListener(this);
    flags_ |= FLAG_TABSTOP;
}

CComboBoxBase::~CComboBoxBase() {
    if (ListEnded()) return;
    // Taking the list down clears the focus and notifies: the half-destroyed combo box
    // must not hear it.
    dropList_->RemoveListener(this);
    DetachList();
    delete dropList_;
}

void CComboBoxBase::DetachList() {
    if (!listOpen_) return;
    listOpen_ = false;
    if (ListEnded()) return;
    // The root the list was put in, which the combo box's own walk up no longer finds once
    // its page has been taken out of the tree: the page is then a root of its own. Its
    // modal stays, a dialog's that holds the combo box: the removal forgets a modal only
    // where it lies in the list.
    if (CGUIElement* root = dropList_->GetParent()) root->RemoveChild(dropList_);
    dropList_->SetVisible(false);
}

void CComboBoxBase::OnLeftTree() {
    DetachList();
    CSkinnedComponent::OnLeftTree();
}

void CComboBoxBase::OpenList() {
    // A disabled combo box offers no choice.
    if (listOpen_ || !reopenAllowed_ || !IsEnabled()) return;
    // Outside a tree there is no root to hold the list.
    if (!parent_ || IsDeleted()) return;
    reopenAllowed_ = false;
    listOpen_ = true;
    RECT screen;
    GetScreenRect(screen);
    CGUIElement* root = GetRoot();
    root->AddChild(dropList_);
    dropList_->SetOwner(this);
    const s32 top = screen.top + clientRect_.top + textField_->GetHeight();
    const s32 itemHeight = dropList_->GetItemHeight();
    RECT rootClient;
    root->GetClientRect(rootClient);
    const s32 room = rootClient.bottom - top;
    // The rows lie inside the list's frame, which takes its share of the room: a list
    // sized to its rows alone would show one row less and a scroll bar.
    POINT frame = {0, 0};
    dropList_->AdjustForBorders(frame, true);
    s32 rows = static_cast<s32>(dropList_->GetCount());
    if (rows * itemHeight + frame.y > room) rows = itemHeight > 0 && room > frame.y ? (room - frame.y) / itemHeight : 0;
    const s32 height = rows > 0 ? rows * itemHeight + frame.y : 0;
    RECT client;
    GetClientRect(client);
    dropList_->SetVisible(true);
    dropList_->Enable(true);
    dropList_->SetPosition(screen.left, top);
    dropList_->SetSize(client.right, height);
    dropList_->Focus();
}

void CComboBoxBase::CloseList() {
    if (!listOpen_) return;
    DetachList();
    if (IInput* input = static_cast<IInput*>(GetEnvironment()->GetService("Input"))) {
        POINT point = {0, 0};
        input->GetMousePosition(&point);
        GUIEvent event(EVENT_MOUSE_STATE);
        event.buttons = input->GetMouseButtons();
        event.x = point.x;
        event.y = point.y;
        // The tree's routing alone brings the hover states up to date: the manager's
        // own handling would take a held button for a new press.
        GetRoot()->CGUIElement::HandleEvent(event);
    }
    Focus();
}

void CComboBoxBase::Clear() {
    dropList_->Clear();
    textField_->SetCaption(std::string());
}

void CComboBoxBase::AnnounceSelection() {
    const s32 selected = dropList_->GetSelected();
    if (selected == -1) return;
    textField_->SetCaption(dropList_->GetItemText(static_cast<u32>(selected)));
    Notify(NOTIFY_COMBO_SELECTED, static_cast<uptr>(selected), dropList_->GetItemData(static_cast<u32>(selected)));
}

void CComboBoxBase::Select(s32 index) {
    if (dropList_->GetSelected() != index) dropList_->SetSelected(index);
    AnnounceSelection();
}

s32 CComboBoxBase::SelectByData(u32 data) {
    for (u32 i = 0; i < dropList_->GetCount(); ++i) {
        if (dropList_->GetItemData(i) != data) continue;
        dropList_->SetSelected(static_cast<s32>(i));
        AnnounceSelection();
        return static_cast<s32>(i);
    }
    return -1;
}

bool CComboBoxBase::OnNotify(const GUINotify& notification) {
    const CComponent* sender = notification.sender;
    switch (notification.code) {
        case NOTIFY_CLICKED:
            if (sender == dropButton_) OpenList();
            return false;
        case NOTIFY_FOCUS_GAINED:
            if (sender != textField_) return false;
            OpenList();
            return true;
        case NOTIFY_FOCUS_LOST:
        case NOTIFY_CAPTURE_LOST: {
            if (sender != dropList_ && sender != this) return false;
            const CComponent* next = reinterpret_cast<const CComponent*>(notification.p1);
            if (next && !next->IsRelatedTo(this)) CloseList();
            return false;
        }
        case NOTIFY_REMOVED:
            // The root deleting the open list with its other children, or on its own: the
            // list is the combo box's, which takes it back with its items and choice. The
            // root then finds it detached and leaves it alone.
            if (sender == dropList_) DetachList();
            return false;
        case NOTIFY_SELECTION_CHANGED:
            if (sender != dropList_) return false;
            // Without a parent, before the first opening as after every closing, the list
            // is its own root.
            if (!dropList_->GetParent()) {
                skipEcho_ = !skipEcho_;
                if (!skipEcho_) return false;
            }
            Select(static_cast<s32>(notification.p1));
            CloseList();
            reopenAllowed_ = false;
            return false;
        default: return false;
    }
}

bool CComboBoxBase::HandleEvent(const GUIEvent& event) {
    switch (event.type) {
        case EVENT_LBUTTON_DOWN: {
            // A disabled combo box takes no press: the component's handling refuses it.
            if (!IsEnabled()) break;
            const POINT point = {event.x, event.y};
            if (listOpen_ && IsEnabled() && !IsInsideClient(point)) CloseList();
            if (!listOpen_ && ChildFromPoint(point, true, false) == textField_) {
                OpenList();
                return true;
            }
            break;
        }
        case EVENT_MOUSE_STATE:
            if (!(event.buttons & 1)) reopenAllowed_ = true;
            break;
        case EVENT_CHAR:
            // A choice by an arrow's key down closes the list and gives the focus back
            // here; the press that follows the key down is spent.
            if (dropList_->TakeArrowPress(event.code)) return true;
            break;
        case EVENT_MOUSE_WHEEL:
            // Straight to the list's bar: the pointer is over the combo box, not the list.
            if (listOpen_) return dropList_->scrollbar->HandleEvent(event);
            break;
        case EVENT_ENABLE: {
            const bool enable = event.value != 0;
            // An open list would go on offering its items.
            if (!enable) DetachList();
            dropList_->Enable(enable);
            textField_->Enable(enable);
            dropButton_->Enable(enable);
            break;
        }
        case EVENT_REMOVED:
            // The page goes: an open list must not stay on the root without its owner. The
            // combo box goes on hearing its list, which it deletes at its own end: a
            // listener of the removal may keep the combo box, and its list may open again.
            DetachList();
            break;
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

CComboBox::CComboBox(s32 x, s32 y, s32 w, s32 h, u32 style, u32 id) : CComboBoxBase(x, y, w, h, style, id) {
    RECT client;
    GetClientRect(client);
    textField_->SetPosition(0, 0);
    textField_->SetSize(client.right - kButtonWidth, kRowHeight);
    textField_->Enable(false);
    dropButton_->SetPosition(client.right - kButtonWidth, 0);
    dropButton_->SetSize(kButtonWidth, kRowHeight);
    // Without frame pieces the list shows the plain thin frame.
    for (int piece = 0; piece < 8; ++piece) dropList_->SetSkinPiece(piece, CImageSection());
    const CImageSection arrow = GetImage(IMAGE_COMBO_BUTTON);
    if (arrow.texture) {
        dropButton_->SetImage(IMAGE_OVERLAY, arrow);
        dropButton_->SetCaption(std::string());
    }
    SetSize(width_, textField_->GetHeight());
    SetFontAndLayout(font_);
    RecalcClientRect();
}

void CComboBox::SetSkinPiece(int index, const CImageSection& section) {
    CSkinnedComponent::SetSkinPiece(index, section);
    dropList_->SetSkinPiece(index, section);
}

void CComboBox::SetFontAndLayout(IFont* font) {
    CSkinnedComponent::SetFont(font);
    textField_->SetSize(textField_->GetWidth(), kRowHeight);
    dropList_->SetFont(font);
    dropList_->SetItemSize(kRowHeight, 0);
    dropButton_->SetFont(font);
    textField_->SetFont(font);
    dropButton_->SetSize(dropButton_->GetWidth(), kRowHeight);
    SetSize(width_, textField_->GetHeight());
    RecalcClientRect();
}

IObject* CComboBox::Clone() const {
    auto* copy = new CComboBox(x_, y_, width_, height_, style_, id_);
    for (u32 i = 0; i < dropList_->GetCount(); ++i) copy->AddItem(dropList_->GetItemText(i), dropList_->GetItemData(i));
    if (dropList_->GetSelected() != -1) {
        copy->dropList_->SetSelected(dropList_->GetSelected());
        copy->textField_->SetCaption(textField_->GetCaption());
    }
    return copy;
}
