// The multi-line text field's two scroll bars: their creation, layout and ranges, and
// the view following them.
#include "Edit.h"

void CEditBase::CreateScrollbars() {}

s32 CEditBase::HorizontalBarHeight() const { return 0; }

s32 CEditBase::VerticalBarWidth() const { return 0; }

void CEditBase::LayOutScrollbars() { UpdateScrollbars(); }

void CEditBase::UpdateScrollbars() {}

u32 CEditBase::ModifyStyle(u32 set, u32 clear) { return CSkinnedComponent::ModifyStyle(set, clear); }

bool CEditBase::OnNotify(const GUINotify& notification) { return false; }

bool CEditBase::RouteWheel(const GUIEvent& event, bool& result) { return false; }
