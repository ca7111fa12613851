// The GUI manager's drawing pass: every visible component's background and frame clipped
// to its rectangle, then its content clipped to its client area, then its children. Clips
// are the renderer's viewport, kept on a stack with the drawing origin.
#include "GUIManager.h"
#include "SkinnedComponent.h"
#include "quellax/core/IRenderer.h"
#include <algorithm>

void CGUIManagerBase::PushClip(s32 x, s32 y, s32 w, s32 h, s32 ox, s32 oy) {
    clipStack_.push_back(RECT{x, y, x + w, y + h});
    originStack_.push_back(POINT{ox, oy});
}

// Goes through SetClipRect rather than assigning clip_, so the renderer's viewport and
// clippedAway_ are brought back in step with the rectangle.
void CGUIManagerBase::PopClip() {
    if (!clipStack_.empty()) {
        const RECT top = clipStack_.back();
        clipStack_.pop_back();
        SetClipRect(top.left, top.top, top.right - top.left, top.bottom - top.top);
    }
    if (!originStack_.empty()) {
        const POINT top = originStack_.back();
        originStack_.pop_back();
        SetOrigin(top.x, top.y);
    }
}

// Leaves the arguments untouched when the stacks are empty, so callers set them to zero first.
void CGUIManagerBase::GetClip(s32& x, s32& y, s32& w, s32& h, s32& ox, s32& oy) const {
    if (!clipStack_.empty()) {
        const RECT& top = clipStack_.back();
        x = top.left;
        y = top.top;
        w = top.right - top.left;
        h = top.bottom - top.top;
    }
    if (!originStack_.empty()) {
        ox = originStack_.back().x;
        oy = originStack_.back().y;
    }
}

void CGUIManager::SaveClip() { PushClip(clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top, origin_.x, origin_.y); }

// Trims the rectangle to the screen. On a screen 800 wide, x = -10 with w = 50 becomes 0 and 40, x
// = 780 with w = 50 keeps a width of 20, and x = 900 ends as 800 with width 0.
void CGUIManager::SetClipRect(s32 x, s32 y, s32 w, s32 h) {
    const s32 W = renderer->GetWidth(), H = renderer->GetHeight();
    if (x < 0) w += x, x = 0;
    if (y < 0) h += y, y = 0;
    if (x + w > W) w = W - x;
    if (y + h >= H) h = H - y;
    if (x > W) x = W, w = 0;
    if (y > H) y = H, h = 0;
    w = std::max(w, 0);
    h = std::max(h, 0);
    // An empty rectangle leaves the renderer's old viewport in force and only raises clippedAway_,
    // so drawing code must test that flag after each call or it would paint into the previous
    // clip.
    if (w > 0 && h > 0) {
        clippedAway_ = false;
        RenderViewport current;
        renderer->GetViewport(&current);
        RenderViewport viewport = current;
        viewport.x = static_cast<u32>(x);
        viewport.y = static_cast<u32>(y);
        viewport.width = static_cast<u32>(w);
        viewport.height = static_cast<u32>(h);
        renderer->SetViewport(&viewport);
    } else {
        clippedAway_ = true;
    }
    clip_ = RECT{x, y, x + w, y + h};
}

void CGUIManager::Display() {
    if (!renderer) return;
    renderer->SetState(kStateDepthTest, kValueOff, 0);
    renderer->SetBlendPreset(kBlendOpaqueTextured);
    clip_ = RECT{0, 0, renderer->GetWidth(), renderer->GetHeight()};
    DisplayAll();
}

// Top-level components are drawn in list order, so later ones cover earlier ones; ChildFromPoint
// searches the other way round to find the topmost first.
void CGUIManager::DisplayAll() {
    SaveClip();
    s32 x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0;
    GetClip(x, y, w, h, ox, oy);
    for (size_t i = 0; i < children_.size(); ++i) {
        CComponent* c = children_[i];
        // Runs before the visibility test, so a hidden component is still updated.
        c->Update(frameSeconds_);
        if (!c->IsVisible()) continue;
        auto* skinned = dynamic_cast<CSkinnedComponent*>(c);
        const POINT at = c->GetPosition();
        SetClipRect(ox + at.x, oy + at.y, c->GetWidth(), c->GetHeight());
        SetOrigin(ox + at.x, oy + at.y);
        if (!clippedAway_ && skinned) skinned->DisplayBackground(this);
        POINT origin;
        c->GetClientOrigin(origin);
        RECT client;
        c->GetClientRect(client);
        const s32 cx = ox + at.x + origin.x, cy = oy + at.y + origin.y, cw = client.right, ch = client.bottom;
        if (cw > 0 && ch > 0 && cx + cw > 0 && cy + ch > 0) {
            SetClipRect(cx, cy, cw, ch);
            SetOrigin(cx, cy);
            if (!clippedAway_) DisplayComponent(c);
        }
    }
    PopClip();
    SetOrigin(ox, oy);
    // Waits until the loop is over, because it erases from children_ and destroys the components
    // waiting for deletion.
    CollectDeleted();
}

// Recurses with DisplayChildren. The caller has already set the clip and origin to this
// component's client area, and the component paints before its children, which therefore lie on
// top.
void CGUIManagerBase::DisplayComponent(CComponent* component) {
    if (!component || !component->IsVisible()) return;
    if (auto* skinned = dynamic_cast<CSkinnedComponent*>(component))
        skinned->Display(static_cast<CGUIManager*>(this));
    DisplayChildren(component);
}

namespace {
// Rectangles that do not overlap give crossed edges: 0 to 50 cut by 60 to 100 has left 60 and
// right 50. SetClipRect turns the width of -10 into 0.
RECT Cut(RECT r, const RECT& by) {
    return RECT{std::max(r.left, by.left), std::max(r.top, by.top), std::min(r.right, by.right),
                std::min(r.bottom, by.bottom)};
}
} // namespace

void CGUIManagerBase::DisplayChildren(CComponent* parent) {
    if (!parent) return;
    SaveClip();
    s32 x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0;
    GetClip(x, y, w, h, ox, oy);
    // With nothing left to draw into, the whole subtree is skipped, including the Update calls
    // below.
    if (w == 0 || h == 0) {
        PopClip();
        SetOrigin(ox, oy);
        return;
    }
    RECT client;
    parent->GetClientRect(client);
    const s32 pw = client.right, ph = client.bottom;
    const RECT clip = {x, y, x + w, y + h}, area = {ox, oy, ox + pw, oy + ph};
    const CGUIElement::ChildList& children = parent->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        CComponent* c = children[i];
        c->Update(frameSeconds_);
        if (!c->IsVisible()) continue;
        auto* skinned = dynamic_cast<CSkinnedComponent*>(c);
        const s32 L = ox + c->GetPosition().x, T = oy + c->GetPosition().y, R = L + c->GetWidth(),
                  B = T + c->GetHeight();
        if (!(L >= x + w || R <= x || T >= y + h || B <= y || R <= ox || B <= oy || L >= ox + pw || T >= oy + ph)) {
            const RECT cut = Cut(Cut(RECT{L, T, R, B}, clip), area);
            SetClipRect(cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top);
            // The origin is the child's uncut corner, so a partly clipped child keeps its place
            // instead of sliding to the clip's edge.
            SetOrigin(L, T);
            if (!clippedAway_ && skinned) skinned->DisplayBackground(static_cast<CGUIManager*>(this));
        }
        POINT origin;
        c->GetClientOrigin(origin);
        RECT inner;
        c->GetClientRect(inner);
        const s32 L2 = L + origin.x, T2 = T + origin.y, R2 = L2 + inner.right, B2 = T2 + inner.bottom;
        // A client area that only touches the clip's left or top edge passes this test, but its
        // cut is empty and clippedAway_ stops it below.
        if (L2 >= x + w || R2 < x || T2 >= y + h || B2 < y || R2 < ox || B2 < oy || L2 >= ox + pw || T2 >= oy + ph)
            continue;
        const RECT cut = Cut(Cut(RECT{L2, T2, R2, B2}, clip), area);
        SetClipRect(cut.left, cut.top, cut.right - cut.left, cut.bottom - cut.top);
        SetOrigin(L2, T2);
        if (!clippedAway_) DisplayComponent(c);
    }
    PopClip();
    SetOrigin(ox, oy);
}
