/*
 * Shows a small caption box above a target component once the pointer has rested on it long
 * enough. The tip listens to its target: OnNotify starts or cancels the wait, Update counts the
 * time and makes the tip visible, and Reposition keeps it next to the target and within the
 * screen. The target is not owned and may be destroyed without notice, so a lifetime token is kept
 * beside the pointer, and the pointer may be followed only after GetTarget or LetGoOfAnEndedTarget
 * has checked it.
 */
#include "Hottip.h"
#include "quellax/core/ClassRegistry.h"
#include "quellax/core/IRenderer.h"
#include "quellax/core/TextHelpers.h"
#include "quellax/core/XML.h"
#include <algorithm>

namespace {
ClassRegistration registration("Hottip", &CHottip::CreateInstance);

// The caption's pieces between the two characters backslash and n.
std::vector<std::string> SplitAtBreaks(const std::string& text) {
    // There is at least one piece, even for an empty text, so callers may use back(). A break at
    // the very end leaves an empty last piece.
    std::vector<std::string> pieces;
    size_t start = 0, at;
    while ((at = text.find("\\n", start)) != std::string::npos) {
        pieces.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}
} // namespace

CHottipBase::CHottipBase(s32 x, s32 y, s32 w, s32 h, const std::string& caption, u32 id)
    : CSkinnedComponent(x, y, w, h, caption, id) {
    name = "Hottip";
    style_ = 0;
    RecalcClientRect();
    SetVisible(false);
}

CHottipBase::~CHottipBase() {
    // A target that went through DeleteChild cleared the link with its removal notice; one
    // that a container or its owner destroyed without events left only its lifetime.
    if (CComponent* target = GetTarget()) target->RemoveListener(this);
}

void CHottipBase::Hide() {
    if (IsVisible()) SetVisible(false);
    hoverPending_ = false;
}

void CHottipBase::LetGoOfAnEndedTarget() {
    // A set pointer for which GetTarget answers null belongs to a destroyed target. It is only
    // cleared, since calling RemoveListener through it would touch freed memory.
    if (!target_ || GetTarget()) return;
    Hide();
    target_ = nullptr;
}

void CHottipBase::AttachTo(CComponent* target) {
    // Leaving the previous target first keeps the tip registered once when the same target is
    // attached again. A null target just detaches.
    if (CComponent* previous = GetTarget()) previous->RemoveListener(this);
    target_ = target;
    targetLifetime_ = target ? target->GetLifetime() : std::weak_ptr<const void>();
    if (target_) {
        target_->AddListener(this);
        SetFont(font_);
    }
}

void CHottipBase::SetFont(IFont* font) {
    font_ = font;
    if (font_) {
        FitText();
        Reposition();
    }
}

void CHottipBase::SetAlignment(s32 fitMode) {
    fitMode_ = fitMode;
    FitText();
    Reposition();
}

void CHottipBase::LoadProperties(const CXMLElement& element) {
    CComponent::LoadProperties(element);
    // Only the id is kept here; the component is looked up on EVENT_ADDED, when the tip has a tree
    // to search.
    attachId_ = static_cast<s32>(StringToInt(element.GetAttribute("AttachTo").c_str(), 10));
}

bool CHottipBase::HandleEvent(const GUIEvent& event) {
    switch (event.type) {
        case EVENT_ADDED:
            if (attachId_ != 0) AttachTo(GetRoot()->FindChildById(static_cast<u32>(attachId_)));
            break;
        case EVENT_DETACHED:
            LetGoOfAnEndedTarget();
            // Only a target found through the id is let go. One attached by a direct AttachTo call
            // stays linked while the tip is out of the tree.
            if (attachId_ != 0 && target_) {
                target_->RemoveListener(this);
                target_ = nullptr;
            }
            break;
        case EVENT_CAPTION: {
            // The base class handles the new caption before the tip is measured and placed again.
            const bool result = CSkinnedComponent::HandleEvent(event);
            FitText();
            Reposition();
            return result;
        }
        default: break;
    }
    return CSkinnedComponent::HandleEvent(event);
}

bool CHottipBase::OnNotify(const GUINotify& notification) {
    const CComponent* target = GetTarget();
    if (!target || notification.sender != target) return false;
    switch (notification.code) {
        case NOTIFY_MOUSE_ENTER:
            hoverPending_ = true;
            hoverTime_ = 0;
            break;
        case NOTIFY_MOUSE_LEAVE: Hide(); break;
        case NOTIFY_MOVED: Reposition(); break;
        case NOTIFY_REMOVED:
            Hide();
            // No RemoveListener is needed, because a component being deleted drops its listeners
            // itself.
            target_ = nullptr;
            break;
        default: break;
    }
    return false;
}

void CHottipBase::Update(float seconds) {
    LetGoOfAnEndedTarget();
    if (flags_ & FLAG_DISABLED) {
        // The pending hover is kept, so a tip enabled again while the pointer is still on the
        // target can reappear.
        if (IsVisible()) SetVisible(false);
        return;
    }
    if (target_ && (!target_->IsVisible() || !target_->IsEnabled()) && hoverPending_) Hide();
    if (hoverPending_ && !IsVisible()) {
        // Whole milliseconds are added: a frame of 0.0167 seconds counts as 16, so a delay of 500
        // is reached on frame 32, at 512.
        hoverTime_ += static_cast<u32>(seconds * 1000.0f);
        if (hoverTime_ >= delay_) SetVisible(true);
    }
    if (hoverPending_ && IsVisible()) Reposition();
}

void CHottipBase::FitText() {
    if (!font_) return;
    // Mode 15 measures the caption as one line, so a text of 60 by 12 gives a tip of 64 by 16. A
    // mode with bit 0x10 is as wide as its longest piece plus 4. Other modes leave the size alone.
    if (fitMode_ == 15) {
        SetSize(font_->GetTextWidth(caption_) + 4, font_->GetTextHeight(caption_) + 4);
    } else if (fitMode_ & 0x10) {
        const std::vector<std::string> pieces = SplitAtBreaks(caption_);
        s32 widest = 0;
        for (const std::string& piece : pieces) widest = std::max(widest, font_->GetTextWidth(piece));
        s32 height = 2;
        size_t start = 0, at;
        while ((at = caption_.find("\\n", start)) != std::string::npos) {
            height += font_->GetTextHeight(caption_.substr(at + 2)) + 2;
            start = at + 2;
        }
        if (!pieces.back().empty()) height += font_->GetTextHeight(pieces.back()) + 2;
        SetSize(widest + 4, height);
    }
}

void CHottipBase::Reposition() {
    LetGoOfAnEndedTarget();
    if (target_) {
        POINT at = {0, 0};
        ClientToScreen(at, target_);
        if (parentComponent_) ScreenToClient(at, parentComponent_);
        // Centred above the target with a gap of 2: for a target at (200, 100) that is 80 wide, a
        // tip of 120 by 20 goes to (180, 78).
        SetPosition(at.x + (target_->GetWidth() - width_) / 2, at.y - height_ - 2);
    }
    RECT screen;
    GetRoot()->GetClientRect(screen);
    const s32 W = screen.right, H = screen.bottom;
    if (x_ < 10) x_ = 10;
    if (y_ < 10) y_ = 10;
    // Checked after the left edge, so the right margin wins for a tip too wide for both. On a
    // screen 800 wide, a tip of width 120 at x 700 moves back to 670.
    if (x_ + width_ > W - 10) x_ = W - width_ - 10;
    if (y_ + height_ > H - 30) y_ = H - height_ - 20;
}

// A null text becomes an empty caption, as std::string must not be built from null.
CHottip::CHottip(const char* text, u32 id) : CHottipBase(0, 0, 0, 0, text ? text : "", id) {
    ModifyEdge(EDGE_NO_BACKGROUND, 0);
}

IObject* CHottip::CreateInstance() { return new CHottip("", 0); }

void CHottip::Display(IRenderer* renderer, s32 x, s32 y) {
    RECT client;
    GetClientRect(client);
    const s32 w = client.right, h = client.bottom;
    renderer->SetBlendPreset(kBlendAlphaBlended);
    renderer->SetTexture(0, nullptr);
    renderer->DrawQuad2DFlat(x, y, w, h, 0xC0FFFFFF, 0, 0, 0, 0.0f);
    renderer->SetBlendPreset(kBlendOpaqueVertexColour);
    renderer->DrawQuad2DFlat(x, y, w, 1, 0xFF000000, 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x, y + h - 1, w, 1, 0xFF000000, 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x, y, 1, h, 0xFF000000, 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x + w - 1, y, 1, h, 0xFF000000, 0, 0, 0, 0.0f);
    if (!font_) return;
    Lines lines;
    // WrapText gets a copy, so the client rect used for the line boxes below stays as it was.
    RECT wrapBox = client;
    WrapText(caption_, wrapBox, lines, false);
    RECT box = {client.left, client.top + 2, client.right, client.bottom + 2};
    for (const std::string& line : lines) {
        const s32 lineHeight = font_->GetTextHeight(line);
        box.bottom = box.top + lineHeight + 2;
        DrawText(renderer, x, y, line.c_str(), ALIGN_LEFT | ALIGN_RIGHT, colours_[8], &box);
        box.top += lineHeight;
        box.bottom += lineHeight;
    }
}
