/*
 * Gives controls their shared look: background, edge frame, aligned or wrapped text and focus
 * outline. Construction takes the GUI manager's font, colours, images and skin pieces into the
 * component, and drawing then reads those, except that the bars of a raised or sunken frame ask
 * the manager for their colours each time. IsSkinned, a test of piece 0's width, chooses between
 * frames made of images and plain bars. The methods for border sizes, client rectangle and frame
 * share that test and the edge bits, so a thickness changed in one must change in all.
 */
#include "SkinnedComponent.h"
#include "GUIManager.h"
#include "quellax/core/IRenderer.h"

CSkinnedComponent::CSkinnedComponent(u32 id) : CComponent(id) { TakeManagerDefaults(); }

CSkinnedComponent::CSkinnedComponent(s32 x, s32 y, s32 width, s32 height, u32 id) : CComponent(x, y, width, height, id) {
    TakeManagerDefaults();
}

CSkinnedComponent::CSkinnedComponent(s32 x, s32 y, s32 width, s32 height, const std::string& caption, u32 id)
    : CComponent(x, y, width, height, caption, id) {
    TakeManagerDefaults();
}

// The component keeps what it finds here, so the manager's defaults must be set beforehand and
// later changes to them do not reach it. The client rectangle is not recomputed, so a derived
// constructor that needs it, such as CSliderBase's, calls RecalcClientRect itself.
void CSkinnedComponent::TakeManagerDefaults() {
    CGUIManager* manager = CGUIManager::GetInstance();
    font_ = manager->defaultFont;
    images_ = manager->defaultImages;
    for (int i = 0; i < kComponentColours; ++i) colours_[i] = manager->GetSystemColour(i);
    // Both bounds matter: a short default list leaves the remaining pieces as constructed, and a
    // long one must not run past the array.
    for (size_t i = 0; i < manager->defaultPieces.size() && i < size_t(kSkinPieces); ++i)
        pieces_[i] = manager->defaultPieces[i];
}

u32 CSkinnedComponent::GetSystemColor(int index) {
    if (index < 0 || index >= kComponentColours) return 0xFF000000;
    // The OR forces the alpha byte to 0xFF whatever the manager holds there: 0x00404040 comes back
    // as 0xFF404040.
    return CGUIManager::GetInstance()->GetSystemColour(index) | 0xFF000000;
}

CImageSection CSkinnedComponent::GetImage(int key) const {
    // A lookup with find leaves the map unchanged, where operator[] would insert an empty section
    // for each unknown key.
    auto found = images_.find(key);
    return found == images_.end() ? CImageSection() : found->second;
}

s32 CSkinnedComponent::GetBorderWidth(int side) const {
    // Without a skin the bars have one thickness on all sides, so the side number matters only for
    // telling the background apart.
    if (HasFrameEdge() && !IsSkinned() && side != SKIN_BACKGROUND) return (edge_ & EDGE_THIN) ? 1 : 2;
    return side >= 0 && side < kSkinPieces ? pieces_[side].width : 0;
}

s32 CSkinnedComponent::GetBorderHeight(int side) const {
    if (HasFrameEdge() && !IsSkinned() && side != SKIN_BACKGROUND) return (edge_ & EDGE_THIN) ? 1 : 2;
    return side >= 0 && side < kSkinPieces ? pieces_[side].height : 0;
}

// Turns a client size into an outer size, or back when grow is false. It adds up the insets
// RecalcClientRect takes from opposite sides: an unskinned raised edge is 2 pixels a side, so 100
// x 20 grows to 104 x 24.
void CSkinnedComponent::AdjustForBorders(POINT& size, bool grow) {
    if (!HasFrameEdge()) return;
    s32 dw, dh;
    if (IsSkinned()) {
        dw = pieces_[0].width + pieces_[7].width;
        dh = pieces_[0].height + pieces_[7].height;
    } else {
        dw = dh = (edge_ & EDGE_THIN) ? 2 : 4;
    }
    if (!grow) dw = -dw, dh = -dh;
    size.x += dw;
    size.y += dh;
}

void CSkinnedComponent::RecalcClientRect() {
    clientRect_ = RECT{0, 0, width_, height_};
    if (!HasFrameEdge()) return;
    // The top-left and bottom-right corner pieces of the raised set give the insets, for a sunken
    // edge as well.
    if (IsSkinned()) {
        clientRect_.left += pieces_[0].width;
        clientRect_.top += pieces_[0].height;
        clientRect_.right -= pieces_[7].width;
        clientRect_.bottom -= pieces_[7].height;
    } else {
        // A component of 100 x 20 with a raised edge gets the client rectangle {2, 2, 98, 18}.
        const s32 inset = (edge_ & EDGE_THIN) ? 1 : 2;
        clientRect_ = RECT{inset, inset, width_ - inset, height_ - inset};
    }
}

void CSkinnedComponent::Display(CGUIManager* manager) {
    POINT origin = manager->GetOrigin();
    Display(manager->renderer, origin.x, origin.y);
}

void CSkinnedComponent::DisplayBackground(CGUIManager* manager) {
    POINT origin = manager->GetOrigin();
    DisplayBackground(manager->renderer, origin.x, origin.y);
}

// EDGE_NO_BACKGROUND suppresses only the fill. The frame is drawn in either case, and last, so
// that it lies over the background.
void CSkinnedComponent::DisplayBackground(IRenderer* renderer, s32 x, s32 y) {
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    if (!(edge_ & EDGE_NO_BACKGROUND)) {
        POINT origin;
        GetClientOrigin(origin);
        RECT client;
        GetClientRect(client);
        const u32 colour = colours_[15];
        if (pieces_[SKIN_BACKGROUND].texture) {
            // The client rectangle's right and bottom serve as width and height here, which relies
            // on its starting at 0, 0. Colour 15 tints the image, or is itself the fill when there
            // is none.
            renderer->DrawImageSection(x + origin.x, y + origin.y, &pieces_[SKIN_BACKGROUND], colour, client.right,
                                       client.bottom, -1, 0.0f);
        } else {
            if ((colour >> 24) == 0xFF) {
                renderer->SetBlendPreset(kBlendOpaqueVertexColour);
            } else {
                renderer->SetBlendPreset(kBlendAlphaBlended);
            }
            // A fill draws no texture: none may be left bound from the draw before.
            renderer->SetTexture(0, nullptr);
            renderer->DrawQuad2D(x + origin.x, y + origin.y, client.right, client.bottom, 0, 0, 0, 0, 0, 0, 0, 0,
                                 colour, 0, 0, 0, 0.0f);
        }
    }
    // The frame takes the whole component in screen coordinates, not the client area. DisplayFrame
    // sets its own blend preset, so the one chosen for the fill does not carry over.
    DisplayFrame(renderer, edge_, RECT{x, y, x + width_, y + height_});
}

void CSkinnedComponent::DisplayFrame(IRenderer* renderer, u32 edge, const RECT& rect) {
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    const s32 L = rect.left, T = rect.top, R = rect.right, B = rect.bottom, W = R - L, H = B - T;
    auto bar = [renderer](s32 x, s32 y, s32 w, s32 h, u32 colour) {
        renderer->DrawQuad2DFlat(x, y, w, h, colour, 0, 0, 0, 0.0f);
    };
    // Raised wins if both bits are set, and either one returns before the thin edge is looked at.
    if (edge & (EDGE_RAISED | EDGE_SUNKEN)) {
        const bool raised = (edge & EDGE_RAISED) != 0;
        if (!IsSkinned()) {
            renderer->SetTexture(0, nullptr);
            const u32 s16 = GetSystemColor(16), s20 = GetSystemColor(20), s21 = GetSystemColor(21),
                      s22 = GetSystemColor(22);
            bar(L, T, W - 1, 1, raised ? s22 : s21);
            bar(L, T, 1, H - 1, raised ? s22 : s21);
            bar(L + 1, T + 1, W - 2, 1, raised ? s20 : s16);
            bar(L + 1, T + 1, 1, H - 2, raised ? s20 : s16);
            bar(R - 2, T + 2, 1, H - 2, raised ? s16 : s22);
            bar(L + 2, B - 2, W - 2, 1, raised ? s16 : s22);
            // The outer right and bottom lines must come last: the two inner lines before them run
            // one pixel too far, onto this column and the bottom row, and are covered here.
            bar(R - 1, T + 1, 1, H - 1, raised ? s21 : s20);
            bar(L + 1, B - 1, W - 1, 1, raised ? s21 : s20);
            return;
        }
        // P points at the first of eight consecutive pieces, so the indices 0 to 7 below mean the
        // same places in both sets.
        const CImageSection* P = &pieces_[raised ? SKIN_RAISED_FIRST : SKIN_SUNKEN_FIRST];
        const u32 tint = colours_[30];
        auto piece = [&](int i, s32 x, s32 y, s32 w, s32 h) { renderer->DrawImageSection(x, y, &P[i], tint, w, h, -1, 0.0f); };
        piece(0, L, T, -1, -1);
        piece(1, L + P[0].width, T, W - P[0].width - P[2].width, -1);
        piece(2, R - P[2].width, T, -1, -1);
        // The side pieces meet the bottom corners when corners and horizontal edges are equally
        // high. With H = 100 and pieces 8 high, a side starts at T + 8, is 84 long and ends at T +
        // 92, where the bottom corner begins.
        piece(3, L, T + P[0].height, -1, H - 2 * P[1].height);
        piece(4, R - P[4].width, T + P[0].height, -1, H - 2 * P[1].height);
        piece(5, L, B - P[5].height, -1, -1);
        piece(6, L + P[0].width, B - P[6].height, W - P[5].width - P[7].width, -1);
        piece(7, R - P[7].width, B - P[7].height, -1, -1);
        return;
    }
    if (edge & EDGE_THIN) {
        renderer->SetTexture(0, nullptr);
        const u32 colour = colours_[21];
        // The side lines leave out the first and last row, so no corner pixel is blended twice if
        // the colour is translucent.
        bar(L, T, W, 1, colour);
        bar(L, T + 1, 1, H - 2, colour);
        bar(R - 1, T + 1, 1, H - 2, colour);
        bar(L, B - 1, W, 1, colour);
    }
}

// The text is placed in rect, or in the client area when rect is null, and (x, y) is added to
// that. A null text counts as empty; without a font nothing is drawn.
void CSkinnedComponent::DrawText(IRenderer* renderer, s32 x, s32 y, const char* text, u32 alignment, u32 colour,
                                 const RECT* rect) {
    if (!font_) return;
    const std::string line = text ? text : "";
    RECT client;
    GetClientRect(client);
    const RECT R = rect ? *rect : client;
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    if (!(alignment & ALIGN_MULTILINE)) {
        const POINT p = LayoutCaption(line, alignment, rect);
        renderer->DrawText(font_, x + p.x, y + p.y, line, colour, 0.0f);
        return;
    }
    Lines lines;
    // Wrapping gets a working copy, so that R keeps the edges the lines are aligned to below.
    RECT box = R;
    if (alignment & ALIGN_WORDWRAP)
        WrapText(line, box, lines, false);
    else
        WrapTextVariant(line, box, lines, false);
    const s32 n = static_cast<s32>(lines.size());
    s32 y0 = R.top;
    // Both bits of a pair together mean centred, and neither means top or left. In a box from 0 to
    // 100, three lines start at (100 - 60) / 2 = 20 when centred and at 40 when bottom-aligned.
    const u32 vertical = alignment & (ALIGN_TOP | ALIGN_BOTTOM), horizontal = alignment & (ALIGN_LEFT | ALIGN_RIGHT);
    // The block counts 20 pixels a line for its vertical place.
    if (vertical == (ALIGN_TOP | ALIGN_BOTTOM))
        y0 = R.top + (R.bottom - 20 * n - R.top) / 2;
    else if (vertical == ALIGN_BOTTOM)
        y0 = R.bottom - 20 * n;
    for (const std::string& each : lines) {
        const s32 w = font_->GetTextWidth(each);
        s32 lx = R.left;
        if (horizontal == (ALIGN_LEFT | ALIGN_RIGHT))
            lx = R.left + (R.right - w - R.left) / 2;
        else if (horizontal == ALIGN_RIGHT)
            lx = R.right - w;
        renderer->DrawText(font_, x + lx, y + y0, each, colour, 0.0f);
        // The height of an empty string serves as the line step, the same for every line;
        // VBasicFont measures a fixed sample for it.
        y0 += font_->GetTextHeight("");
    }
}

// Follows DrawText, but multi-line text goes through WrapText whether or not ALIGN_WORDWRAP is
// set.
void CSkinnedComponent::DrawTextScaled(IRenderer* renderer, s32 x, s32 y, const char* text, u32 alignment,
                                       u32 colour, const RECT* rect, float scale) {
    if (!font_) return;
    const std::string line = text ? text : "";
    RECT client;
    GetClientRect(client);
    const RECT R = rect ? *rect : client;
    renderer->SetBlendPreset(kBlendAlphaTestedBlended);
    if (!(alignment & ALIGN_MULTILINE)) {
        const POINT p = LayoutCaption(line, alignment, rect);
        renderer->DrawTextScaled(font_, x + p.x, y + p.y, line, scale, scale, colour, 0, 0, 0, 0.0f);
        return;
    }
    Lines lines;
    RECT box = R;
    WrapText(line, box, lines, false);
    const s32 n = static_cast<s32>(lines.size());
    const u32 vertical = alignment & (ALIGN_TOP | ALIGN_BOTTOM), horizontal = alignment & (ALIGN_LEFT | ALIGN_RIGHT);
    s32 y0 = R.top;
    if (vertical == (ALIGN_TOP | ALIGN_BOTTOM))
        y0 = R.top + static_cast<s32>(((R.bottom - 20 * n - R.top) / 2) * scale);
    else if (vertical == ALIGN_BOTTOM)
        y0 = static_cast<s32>(R.bottom - 20 * n * scale);
    for (const std::string& each : lines) {
        const s32 w = font_->GetTextWidth(each);
        s32 lx = R.left;
        if (horizontal == (ALIGN_LEFT | ALIGN_RIGHT))
            lx = R.left + static_cast<s32>(((R.right - w - R.left) / 2) * scale);
        else if (horizontal == ALIGN_RIGHT)
            lx = static_cast<s32>(R.right - w * scale);
        renderer->DrawTextScaled(font_, x + lx, y + y0, each, scale, scale, colour, 0, 0, 0, 0.0f);
        // The step is cut to whole pixels at each line: a height of 15 at scale 0.5 advances by 7.
        y0 += static_cast<s32>(font_->GetTextHeight("") * scale);
    }
}

// The rectangle is relative to (x, y), and its right and bottom are exclusive: {0, 0, 10, 10}
// draws its far lines at 9. No blend preset or texture is set here, so the renderer's current ones
// apply.
void CSkinnedComponent::DrawFocusRect(IRenderer* renderer, s32 x, s32 y, const RECT& rect) {
    if (flags_ & FLAG_NO_FOCUS_RECT) return;
    const u32 colour = colours_[1];
    const s32 L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    renderer->DrawQuad2DFlat(x + L, y + T, 1, B - T, colour, 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x + L, y + T, R - L, 1, colour, 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x + R - 1, y + T, 1, B - T, colour, 0, 0, 0, 0.0f);
    renderer->DrawQuad2DFlat(x + L, y + B - 1, R - L, 1, colour, 0, 0, 0, 0.0f);
}

// An opaque colour turns blending off and leaves the blend factors as they were; the other branch
// therefore sets both factors again each time.
void CSkinnedComponent::SetupBlending(IRenderer* renderer, u32 colour) {
    if ((colour >> 24) == 0xFF) {
        renderer->SetState(kStateAlphaBlending, kValueOff, 0);
        return;
    }
    renderer->SetState(kStateAlphaBlending, kValueOn, 0);
    renderer->SetState(kStateSourceBlend, kValueSourceAlpha, 0);
    renderer->SetState(kStateDestinationBlend, kValueInverseSourceAlpha, 0);
}

// The recursion passes only through skinned children: a plain child is skipped together with
// everything below it.
void CSkinnedComponent::SetSkinPiece(int index, const CImageSection& section) {
    if (index < 0 || index >= kSkinPieces) return;
    pieces_[index] = section;
    for (CComponent* child : children_)
        if (auto* skinned = dynamic_cast<CSkinnedComponent*>(child)) skinned->SetSkinPiece(index, section);
    // The insets come from pieces 0 and 7, so a new piece can move the client area.
    RecalcClientRect();
}
