// The GDI drawing page the default font is drawn on: what it refuses and how it says so.
#include "quellax/lumagon/win32/WinGPage.h"
#include "support/CaptureMonitor.h"
#include <gtest/gtest.h>

namespace {

TEST(WinGPage, AnUnsupportedDepthIsRefusedWithAPlainLine) {
    CaptureMonitor monitor;
    CWinGPage page;
    EXPECT_FALSE(page.Create(nullptr, 8, 8, 12));
    EXPECT_EQ((std::vector<std::string>{"CWinGPage::Create Unsupported Bit Depth 12.\n"}), monitor.Texts());
}

TEST(WinGPage, HLineDrawsTheRowAndNamesItselfOnceForADepthItCannotDraw) {
    CWinGPage page;
    ASSERT_TRUE(page.Create(nullptr, 16, 4, 8));
    page.HLine(2, 5, 1, 0x7F, false);
    const u8* row = page.GetBits() + page.pitch;
    EXPECT_EQ(0, row[1]);
    for (int x = 2; x <= 5; ++x) EXPECT_EQ(0x7F, row[x]) << x;
    EXPECT_EQ(0, row[6]);

    CaptureMonitor monitor;
    page.depth = 12; // a page described from outside with a depth no routine draws
    page.HLine(0, 15, 0, 1, false);
    EXPECT_EQ((std::vector<std::string>{"CGfxPage::HLine unsupported depth 12\n\n"}), monitor.Texts());
    page.depth = 8;
}

} // namespace
