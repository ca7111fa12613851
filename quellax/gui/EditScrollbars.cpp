// The multi-line text field's two scroll bars: their creation, layout and ranges, and
// the view following them.
#include "Edit.h"
#include "Scrollbar.h"

namespace {
const s32 kBarThickness = 20;
const s32 kHorizontalColumns = 2000; // the horizontal bar's range, in columns
} // namespace

void CEditBase::CreateScrollbars() {
    if (!(style_ & STYLE_EDIT_MULTILINE)) return;
    RECT client;
    GetClientRect(client);
    verticalBar_ = new CScrollbar(client.right - kBarThickness, 0, kBarThickness, client.bottom - kBarThickness, 0,
                                  ID_EDIT_VERTICAL_BAR);
    // This bar starts at the full client width and reaches into the corner below the vertical one.
    // LayOutScrollbars shortens it: in a client 300 wide it goes from 300 to 280.
    horizontalBar_ = new CScrollbar(0, client.bottom - kBarThickness, client.right, kBarThickness,
                                    STYLE_SCROLLBAR_HORIZONTAL, ID_EDIT_HORIZONTAL_BAR);
    // Clicking a bar leaves the keyboard focus with the text.
    for (CScrollbar* bar : {verticalBar_, horizontalBar_}) {
        bar->ModifyFlags(FLAG_NO_CLICK_FOCUS, 0);
        for (CComponent* part : {static_cast<CComponent*>(bar->firstButton), static_cast<CComponent*>(bar->slider),
                                 static_cast<CComponent*>(bar->secondButton)})
            part->ModifyFlags(FLAG_NO_CLICK_FOCUS, 0);
    }
    AddChild(horizontalBar_);
    AddChild(verticalBar_);
    horizontalBar_->AddListener(this);
    verticalBar_->AddListener(this);
}

s32 CEditBase::HorizontalBarHeight() const { return horizontalBar_ ? horizontalBar_->GetHeight() : 0; }

s32 CEditBase::VerticalBarWidth() const { return verticalBar_ ? verticalBar_->GetWidth() : 0; }

// Reads the bars' present sizes, not kBarThickness, so a horizontal bar collapsed by word wrap
// leaves the vertical bar the whole client height.
void CEditBase::LayOutScrollbars() {
    if (horizontalBar_ && verticalBar_) {
        RECT client;
        GetClientRect(client);
        const s32 barWidth = verticalBar_->GetWidth(), barHeight = horizontalBar_->GetHeight();
        verticalBar_->SetPosition(client.right - barWidth, 0);
        verticalBar_->SetSize(barWidth, client.bottom - barHeight);
        horizontalBar_->SetPosition(0, client.bottom - barHeight);
        horizontalBar_->SetSize(client.right - barWidth, barHeight);
    }
    UpdateScrollbars();
}

void CEditBase::UpdateScrollbars() {
    if (horizontalBar_) horizontalBar_->SetRange(0, kHorizontalColumns, 0);
    if (!verticalBar_) return;
    RECT client;
    GetClientRect(client);
    // Integer division drops a partly shown last line: 190 pixels at a line height of 20 give 9.
    visibleLines_ = (client.bottom - HorizontalBarHeight()) / LineHeight(20);
    const s32 count = static_cast<s32>(lines_.size());
    // The range ends at the first line of the last full page, so 30 lines with 9 visible give 0 to
    // 21. Text that fits gives 0 to 0.
    verticalBar_->SetRange(0, count < visibleLines_ ? 0 : count - visibleLines_, 0);
}

u32 CEditBase::ModifyStyle(u32 set, u32 clear) {
    CSkinnedComponent::ModifyStyle(set, clear);
    if (horizontalBar_) {
        // Word wrap collapses the horizontal bar to zero height instead of deleting it, and the
        // layout call then resizes the vertical bar to match.
        horizontalBar_->SetSize(horizontalBar_->GetWidth(), (style_ & STYLE_EDIT_WORDWRAP) ? 0 : kBarThickness);
        LayOutScrollbars();
    }
    return style_;
}

// Every path answers false, even after a scroll has moved the view.
bool CEditBase::OnNotify(const GUINotify& notification) {
    if (notification.code != NOTIFY_SCROLLED) return false;
    const s32 position = static_cast<s32>(notification.p1);
    if (verticalBar_ && notification.sender == verticalBar_) {
        firstVisibleLine_ = position;
    } else if (horizontalBar_ && notification.sender == horizontalBar_) {
        horizontalOffset_ = position;
        ScrollToCaret(true);
    }
    return false;
}

// The return value tells whether there was a bar to take the event; result holds the bar's own
// answer and stays untouched without one.
bool CEditBase::RouteWheel(const GUIEvent& event, bool& result) {
    if (!verticalBar_) return false;
    result = verticalBar_->HandleEvent(event);
    return true;
}
