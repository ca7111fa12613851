// The Windows clipboard itself, under Wine.
#include "ManagerRig.h"
#include "quellax/gui/Clipboard.h"
#include "quellax/gui/Edit.h"
#include <windows.h>
#include <cstring>
#include <gtest/gtest.h>

namespace {

void Key(CEditBase* field, u16 code, u32 modifiers) {
    GUIEvent event(EVENT_KEY_DOWN);
    event.code = code;
    event.value = modifiers;
    field->HandleEvent(event);
}

TEST(ClipboardTest, CutAndPasteGoThroughTheSystemClipboard) {
    ManagerRig rig;
    CScreen* page = rig.Page();
    auto* field = new CEdit(10, 10, 300, 30, 0, 5);
    page->AddChild(field);
    const std::string text = "Gr\xFC\xDF" "e aus M\xE4rz";
    field->SetCaption(text);
    field->SetSelection(EditPosition{-1, -1}, EditPosition{-1, -1});
    Key(field, 0x2D, 1); // Ctrl+X
    EXPECT_EQ(std::vector<std::string>{""}, field->GetLines());

    std::string held;
    ASSERT_TRUE(PlatformClipboard()->PasteText(held));
    EXPECT_EQ(text, held);
    Key(field, 0x2F, 1); // Ctrl+V
    EXPECT_EQ(text, field->GetCaption());
}

TEST(ClipboardTest, APasteReadsNoFurtherThanTheBlock) {
    // Another program's block without a terminating zero.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4);
    ASSERT_NE(nullptr, block);
    std::memcpy(GlobalLock(block), "abcd", 4);
    GlobalUnlock(block);
    const bool stored = SetClipboardData(CF_TEXT, block) != nullptr;
    if (!stored) GlobalFree(block);
    CloseClipboard();
    if (!stored) GTEST_SKIP() << "this system refuses data on a clipboard opened without a window";
    std::string pasted;
    ASSERT_TRUE(PlatformClipboard()->PasteText(pasted));
    // Nothing from beyond the four bytes (a system may end the text one byte early to
    // terminate it).
    EXPECT_LE(pasted.size(), 4u);
    EXPECT_EQ(0u, std::string("abcd").find(pasted));
}

} // namespace
