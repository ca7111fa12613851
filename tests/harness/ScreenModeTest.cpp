// A test that asks for a screen mode runs on a display of exactly that mode.
#include <gtest/gtest.h>
#include <windows.h>

TEST(ScreenMode, TestRunsOnTheScreenItAskedFor) {
    EXPECT_EQ(640, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(480, GetSystemMetrics(SM_CYSCREEN));
    HDC screen = GetDC(nullptr);
    ASSERT_NE(nullptr, screen);
    EXPECT_EQ(16, GetDeviceCaps(screen, BITSPIXEL));
    ReleaseDC(nullptr, screen);
}
