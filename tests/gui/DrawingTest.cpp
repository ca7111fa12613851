/*
 * Checks the manager's drawing pass and the drawing of skinned components and labels against a
 * fake renderer that records viewports, rectangles, texts and blend presets. The pass tests hang
 * components under a manager, run Display and look at who was updated, drawn, clipped or
 * destroyed. The other tests call the drawing methods directly at a chosen position, without a
 * pass around them. The records grow with each call, so a test clears them where it draws the same
 * kind of thing twice, and list positions stand for drawing order.
 */
#include "ManagerRig.h"
#include "quellax/gui/Label.h"
#include <gtest/gtest.h>

namespace {

// A skinned component that counts its updates and draws and shows its Edge.
class Counted : public CSkinnedComponent {
public:
    Counted(s32 x, s32 y, s32 w, s32 h, int* destroyed = nullptr) : CSkinnedComponent(x, y, w, h, 0), destroyed(destroyed) {
        RecalcClientRect();
    }
    // The counter belongs to the test and outlives the component, so it can be read when the
    // component itself is gone. Passing no counter is allowed.
    ~Counted() override {
        if (destroyed) ++*destroyed;
    }
    void Update(float) override { ++updates; }
    // Keeps the position of each draw, so an empty list means the component was never drawn. This
    // override would hide the other Display overloads of the base, which is why the
    // using-declaration follows.
    void Display(IRenderer*, s32 x, s32 y) override { drawnAt.push_back(POINT{x, y}); }
    using CSkinnedComponent::Display;
    // Removing all bits while adding the new ones makes this a replacement of the edge, not an
    // addition to it.
    void SetEdge(u32 edge) { ModifyEdge(edge, ~0u); }
    int updates = 0;
    std::vector<POINT> drawnAt;
    int* destroyed;
};

// Compares position and size only, so a viewport built by hand in a test needs no other field set.
bool SameArea(const RenderViewport& a, const RenderViewport& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The back buffer is 640 by 480. The rectangle at (-5, -5) with size 20 ends at 15, so clamping
// leaves 0 to 15 on both axes. The one at x = 700 has both sides clamped to 640, which leaves no
// width, and it counts as clipped away.
TEST(DrawingPassTest, ClipRectanglesAreClampedToTheBackBuffer) {
    struct Row {
        s32 x, y, w, h;
        RECT clip;
        bool clippedAway;
    } rows[] = {
        {-5, -5, 20, 20, {0, 0, 15, 15}, false},
        {700, 0, 10, 10, {640, 0, 640, 10}, true},
        {630, 470, 20, 20, {630, 470, 640, 480}, false},
        {10, 10, 0, 5, {10, 10, 10, 15}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        ManagerRig rig;
        rig.manager->SetClipRect(row.x, row.y, row.w, row.h);
        const RECT clip = rig.manager->GetClipRect();
        EXPECT_EQ(row.clip.left, clip.left);
        EXPECT_EQ(row.clip.top, clip.top);
        EXPECT_EQ(row.clip.right, clip.right);
        EXPECT_EQ(row.clip.bottom, clip.bottom);
        EXPECT_EQ(row.clippedAway, rig.manager->IsClippedAway());
        // An empty clip must not reach the renderer as a viewport; a visible one is set exactly
        // once.
        EXPECT_EQ(row.clippedAway ? 0u : 1u, rig.renderer.viewports.size());
    }
    ManagerRig rig;
    // Six different values go in, so a mix-up in the order in which GetClip returns them would
    // show.
    rig.manager->PushClip(10, 20, 100, 50, 3, 4);
    s32 x, y, w, h, ox, oy;
    rig.manager->GetClip(x, y, w, h, ox, oy);
    EXPECT_EQ((std::vector<s32>{10, 20, 100, 50, 3, 4}), (std::vector<s32>{x, y, w, h, ox, oy}));
    rig.manager->PopClip();
    EXPECT_TRUE(rig.manager->ClipStacksEmpty());
}

TEST(DrawingPassTest, ChildrenAreClippedToTheirParentAndUpdatedTwice) {
    ManagerRig rig;
    auto* page = new Counted(100, 100, 200, 100);
    rig.manager->AddChild(page);
    auto* left = new Counted(-10, 5, 50, 20);
    auto* outside = new Counted(250, 0, 20, 20);
    auto* hiddenPage = new Counted(0, 0, 50, 50);
    auto* hiddenChild = new Counted(0, 0, 10, 10);
    page->AddChild(left);
    page->AddChild(outside);
    rig.manager->AddChild(hiddenPage);
    hiddenPage->AddChild(hiddenChild);
    hiddenPage->SetVisible(false);

    // UpdateAll and Display each update the tree once, hence the counts of 2 below. The hidden
    // page is still updated both times, but its child only once, so one of the two walks does not
    // go below a hidden component.
    rig.manager->UpdateAll(0.25f);
    rig.manager->Display();
    EXPECT_EQ(2, page->updates);
    EXPECT_EQ(2, left->updates);
    EXPECT_EQ(2, outside->updates);
    EXPECT_EQ(2, hiddenPage->updates);
    EXPECT_EQ(1, hiddenChild->updates);
    // The content of the child at (-10, 5) draws at its own origin, its background cut
    // at the page's left edge.
    ASSERT_EQ(1u, left->drawnAt.size());
    EXPECT_EQ(90, left->drawnAt[0].x);
    EXPECT_EQ(105, left->drawnAt[0].y);
    const std::vector<RenderViewport>& ports = rig.renderer.viewports;
    RenderViewport cut;
    // The child spans x from 90 to 140 and the page starts at 100, so 40 of its 50 pixels remain.
    // Its height of 20 fits inside the page and is not cut.
    cut.x = 100, cut.y = 105, cut.width = 40, cut.height = 20;
    // The pass sets many viewports, so the test asks only whether the cut one is among them.
    EXPECT_TRUE(std::any_of(ports.begin(), ports.end(), [&](const RenderViewport& v) { return SameArea(v, cut); }));
    // This child starts at 250 in a page 200 wide. It is updated like the others but never drawn.
    EXPECT_TRUE(outside->drawnAt.empty());
    EXPECT_TRUE(hiddenChild->drawnAt.empty());
    // The pass ends with its stacks empty and the whole screen as viewport.
    EXPECT_TRUE(rig.manager->ClipStacksEmpty());
    RenderViewport full;
    full.width = 640, full.height = 480;
    EXPECT_TRUE(SameArea(ports.back(), full));
}

TEST(DrawingPassTest, APassWithoutARendererDoesNothing) {
    ManagerRig rig;
    int destroyed = 0;
    auto* page = new Counted(0, 0, 10, 10, &destroyed);
    rig.manager->AddChild(page);
    rig.manager->DeleteChild(page);
    rig.manager->renderer = nullptr;
    rig.manager->Display();
    // The page can still be read here, because a deleted child lives until a pass has run. After
    // the last Display the pointer is dead and only the counter may be used.
    EXPECT_EQ(0, page->updates);
    EXPECT_EQ(0, destroyed);
    rig.manager->renderer = &rig.renderer;
    rig.manager->Display();
    EXPECT_EQ(1, destroyed);
}

TEST(DrawingPassTest, AComponentDeletedDuringTheFrameIsNotDrawnAndGoesAfterThePass) {
    ManagerRig rig;
    int destroyed = 0;
    CScreen* page = rig.Page();
    auto* doomed = new Counted(10, 10, 30, 30, &destroyed);
    page->AddChild(doomed);
    // Deletion only marks the child at this point; destroying it at once would pull it out of a
    // tree that may be in the middle of a walk.
    page->DeleteChild(doomed);
    EXPECT_EQ(0, destroyed);
    rig.manager->Display();
    EXPECT_EQ(1, destroyed);
    // The page must drop its entry together with the object, or its list would keep a dangling
    // pointer.
    EXPECT_TRUE(page->GetChildren().empty());
}

TEST(SkinnedComponentTest, FramesWithoutASkinUseTheSystemColours) {
    ManagerRig rig;
    const u32 s16 = CSkinnedComponent::GetSystemColor(16), s20 = CSkinnedComponent::GetSystemColor(20),
              s21 = CSkinnedComponent::GetSystemColor(21), s22 = CSkinnedComponent::GetSystemColor(22);
    // The component is 100 by 20 and drawn at (10, 10), so its last pixel column is 10 + 100 - 1 =
    // 109, where the seventh bar stands. Raised and sunken frames take eight bars and two pixels
    // per side, a thin one four bars and one pixel. Raised wins when both are set.
    struct Row {
        u32 edge;
        size_t bars;
        FakeRenderer::Rect first, seventh;
        RECT client;
    } rows[] = {
        {EDGE_RAISED, 8, {10, 10, 99, 1, s22, true}, {109, 11, 1, 19, s21, true}, {2, 2, 98, 18}},
        {EDGE_SUNKEN, 8, {10, 10, 99, 1, s21, true}, {109, 11, 1, 19, s20, true}, {2, 2, 98, 18}},
        {EDGE_RAISED | EDGE_SUNKEN, 8, {10, 10, 99, 1, s22, true}, {109, 11, 1, 19, s21, true}, {2, 2, 98, 18}},
        {EDGE_THIN, 4, {10, 10, 100, 1, 0, true}, {0, 0, 0, 0, 0, true}, {1, 1, 99, 19}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edge);
        FakeRenderer renderer;
        Counted component(10, 10, 100, 20);
        // Without the background no fill is recorded, so the first rectangle is the first bar of
        // the frame.
        component.SetEdge(row.edge | EDGE_NO_BACKGROUND);
        component.DisplayBackground(&renderer, 10, 10);
        ASSERT_EQ(row.bars, renderer.rects.size());
        const FakeRenderer::Rect& first = renderer.rects[0];
        EXPECT_EQ((std::vector<int>{row.first.x, row.first.y, row.first.width, row.first.height}),
                  (std::vector<int>{first.x, first.y, first.width, first.height}));
        if (row.bars == 8) {
            EXPECT_EQ(row.first.colour, first.colour);
            const FakeRenderer::Rect& seventh = renderer.rects[6];
            EXPECT_EQ((std::vector<int>{row.seventh.x, row.seventh.y, row.seventh.width, row.seventh.height}),
                      (std::vector<int>{seventh.x, seventh.y, seventh.width, seventh.height}));
            EXPECT_EQ(row.seventh.colour, seventh.colour);
        } else {
            // The thin frame uses the component's own colour 21, so the colour in that row is not
            // compared.
            EXPECT_EQ(component.GetColor(21), first.colour);
        }
        RECT client;
        component.GetClientRect(client);
        POINT origin;
        component.GetClientOrigin(origin);
        EXPECT_EQ((std::vector<int>{row.client.left, row.client.top, row.client.right - row.client.left}),
                  (std::vector<int>{origin.x, origin.y, client.right}));
    }
    Counted thin(0, 0, 10, 10);
    thin.SetEdge(EDGE_THIN);
    POINT size = {10, 10};
    // Adds the thin border on both sides: 10 + 1 + 1 = 12.
    thin.AdjustForBorders(size, true);
    EXPECT_EQ(12, size.x);
}

TEST(SkinnedComponentTest, BackgroundFillsSetTheirOwnBlendingAndUnbindTheTexture) {
    // The middle preset belongs to the fill: 2 for the colour whose top byte is 0xFF, 4 for the
    // one with 0x80. Without a background the fill drops out together with its preset, and two 6s
    // remain.
    struct Row {
        u32 colour;
        u32 edge;
        std::vector<int> presets;
        size_t fills;
    } rows[] = {
        {0xFF336699, 0, {6, 2, 6}, 1},
        {0x80336699, 0, {6, 4, 6}, 1},
        {0xFF336699, EDGE_NO_BACKGROUND | EDGE_THIN, {6, 6}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.colour);
        ManagerRig rig;
        Counted component(0, 0, 50, 20);
        component.SetEdge(row.edge);
        component.SetColor(15, row.colour);
        component.DisplayBackground(&rig.renderer, 5, 6);
        EXPECT_EQ(row.presets, rig.renderer.blendPresets);
        size_t fills = 0;
        // Frame bars are recorded as flat and must not count as fills, since the last row still
        // draws a thin frame.
        for (const auto& rect : rig.renderer.rects) fills += rect.flat ? 0 : 1;
        EXPECT_EQ(row.fills, fills);
        if (row.fills) {
            ASSERT_FALSE(rig.renderer.boundTextures.empty());
            EXPECT_EQ(nullptr, rig.renderer.boundTextures[0]);
            EXPECT_EQ(row.colour, rig.renderer.rects[0].colour);
        }
    }
}

TEST(SkinnedComponentTest, SkinnedFramesTakeTheirInsetFromTheRaisedCorners) {
    ManagerRig rig;
    // Declared before the page, so the texture is still alive when the page and its skin pieces
    // are destroyed.
    struct Texture : ITexture {
        bool Invalidate() override { return true; }
    } texture;
    CScreen page(0, 0, 200, 200, 0);
    auto* child = new Counted(0, 0, 100, 40);
    page.AddChild(child);
    child->SetEdge(EDGE_SUNKEN);
    // The first eight pieces measure 3 by 4 and the next eight 5 by 6. The different sizes tell
    // the sets apart: the sunken frame is drawn with the second, yet the client origin must come
    // from the first, at (3, 4).
    for (int i = 0; i < 16; ++i) page.SetSkinPiece(i, CImageSection(&texture, i < 8 ? 3 : 5, i < 8 ? 4 : 6, 0, 0));
    page.SetSkinPiece(16, CImageSection(&texture, 1, 1, 0, 0));
    // The child was given no pieces itself, so it has to find this one through its parent.
    EXPECT_EQ(1, child->GetSkinPiece(16).width);
    POINT origin;
    child->GetClientOrigin(origin);
    EXPECT_EQ(3, origin.x);
    EXPECT_EQ(4, origin.y);
    child->DisplayBackground(&rig.renderer, 0, 0);
    // The background piece, then the eight pieces of the sunken set.
    ASSERT_EQ(9u, rig.renderer.sectionPositions.size());
    EXPECT_EQ(5, rig.renderer.sectionPositions[2].x);          // top edge after the 5-pixel corner
    EXPECT_EQ(100 - 5, rig.renderer.sectionPositions[3].x);    // top-right corner
    // An image that was never set comes back as an empty section with width 0.
    EXPECT_EQ(0, child->GetImage(12345).width);
}

TEST(SkinnedComponentTest, MultiLineTextPlacement) {
    ManagerRig rig;
    Counted component(0, 0, 100, 100);
    const RECT rect = {0, 0, 100, 100};
    component.DrawText(&rig.renderer, 0, 0, "a\nb\nc", ALIGN_MULTILINE | ALIGN_TOP | ALIGN_BOTTOM | ALIGN_LEFT, 0, &rect);
    ASSERT_EQ(3u, rig.renderer.texts.size());
    EXPECT_EQ((std::vector<int>{20, 36, 52}),
              (std::vector<int>{rig.renderer.texts[0].y, rig.renderer.texts[1].y, rig.renderer.texts[2].y}));
    rig.renderer.texts.clear();
    const std::string longLine(25, 'x');
    component.DrawText(&rig.renderer, 0, 0, longLine.c_str(), ALIGN_MULTILINE, 0, &rect);
    EXPECT_EQ(1u, rig.renderer.texts.size());
    // The 25 letters are broken into three lines here, while the unscaled call above drew them as
    // one. The first line measures 100 pixels before scaling, so at half size it takes 50 and
    // starts at x = 50 when aligned right. The line height of 16 shrinks to 8.
    component.DrawTextScaled(&rig.renderer, 0, 0, longLine.c_str(), ALIGN_MULTILINE | ALIGN_RIGHT, 0, &rect, 0.5f);
    ASSERT_EQ(3u, rig.renderer.scaledTexts.size());
    EXPECT_EQ(int(100 - 100 * 0.5f), rig.renderer.scaledTexts[0].x);
    EXPECT_EQ(8, rig.renderer.scaledTexts[1].y);
}

TEST(LabelTest, TheCaptionIsPlacedInsideTheMarginsAndScaledByStyle) {
    ManagerRig rig;
    CLabel label(0, 0, 100, 40, "ab", 1);
    EXPECT_FALSE(label.GetFlags() & FLAG_TABSTOP);
    // Margins of 10 leave 80 by 20 of the label. The text measures 20 by 16 and is centred in that
    // space, which puts it at x = 10 + 30 = 40 and y = 10 + 2 = 12.
    label.leftMargin = label.topMargin = label.rightMargin = label.bottomMargin = 10;
    label.Display(&rig.renderer, 0, 0);
    ASSERT_EQ(1u, rig.renderer.texts.size());
    EXPECT_EQ(10 + (80 - 20) / 2, rig.renderer.texts[0].x);
    EXPECT_EQ(10 + (20 - 16) / 2, rig.renderer.texts[0].y);
    label.ModifyStyle(STYLE_LABEL_SCALED, 0);
    label.textScale = 2.0f;
    label.Display(&rig.renderer, 0, 0);
    ASSERT_EQ(1u, rig.renderer.scaledTexts.size());
    EXPECT_EQ(2.0f, rig.renderer.scaledTexts[0].scale);
    CLabel bare(0, 0, 100, 40, ALIGN_LEFT, "ab", 2);
    // Without a font the label draws no text and must not fail; the last blend preset recorded is
    // still 3.
    bare.SetFont(nullptr);
    rig.renderer.texts.clear();
    bare.Display(&rig.renderer, 0, 0);
    EXPECT_TRUE(rig.renderer.texts.empty());
    EXPECT_EQ(3, rig.renderer.blendPresets.back());
}

} // namespace
