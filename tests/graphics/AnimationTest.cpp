/*
 * Pins the bytes that animations and image lists are saved as, mostly by comparing a whole file
 * with a hex string. Each test saves into its own scratch folder and reads the file back raw; none
 * loads it through the library. Multi-byte fields are stored lowest byte first, so a frame count
 * of 2 reads 02 00 00 00. Failing saves are checked by their return value, and in the animation
 * test also by the exact messages a monitor collected.
 */
#include "ImageFileSupport.h"
#include "quellax/graphics/Animation.h"
#include "quellax/graphics/FormatIGF.h"
#include "support/CaptureMonitor.h"
#include "support/ScratchFolder.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Pixel24(0xA0) holds the bytes A0 A1 A2. The constructor's last argument shows up in the saved
// record as 33 22 11 00, just ahead of the pixels.
CImage* Pixel24(u8 first) {
    CImage* picture = new CImage(1, 1, 24, 0x00112233);
    for (u32 i = 0; i < 3; ++i) picture->GetData()[i] = u8(first + i);
    return picture;
}

TEST(Animation, AnEmptyAnimationIsTenBytes) {
    ScratchFolder folder("animation_empty");
    CAnimation animation(0x04030201);
    ASSERT_TRUE(animation.Save(folder.Path("a.igf").c_str()));
    EXPECT_EQ("08 00 00 00 00 00 01 02 03 04", Hex(folder.ReadFile("a.igf")));
}

TEST(Animation, FramesAreTimeZeroAndTheirImageRecord) {
    ScratchFolder folder("animation_frames");
    CAnimation animation(3);
    ASSERT_TRUE(animation.AddFrame(Pixel24(0xA0), 0.5f));
    ASSERT_TRUE(animation.AddFrame(Pixel24(0xB0), 0.25f));
    // A null picture is refused and must leave the count at 2.
    EXPECT_FALSE(animation.AddFrame(nullptr, 1.0f));
    EXPECT_EQ(2u, animation.GetFrameCount());
    ASSERT_TRUE(animation.Save(folder.Path("a.igf").c_str()));
    // The second header byte is the depth, 0x18 for 24 bits. A frame then takes 19 bytes: the time
    // as a float (0.5 is 00 00 00 3F), four zero bytes, width, height, the colour and three pixel
    // bytes.
    EXPECT_EQ("08 18 02 00 00 00 03 00 00 00 "
              "00 00 00 3F 00 00 00 00 01 00 01 00 33 22 11 00 A0 A1 A2 "
              "00 00 80 3E 00 00 00 00 01 00 01 00 33 22 11 00 B0 B1 B2",
              Hex(folder.ReadFile("a.igf")));

    animation.Clear();
    EXPECT_EQ(0u, animation.GetFrameCount());
    // Clear drops the mode of 3 as well as the frames.
    EXPECT_EQ(0u, animation.GetMode());
}

TEST(Animation, SavesThatCannotBeDoneAreReported) {
    ScratchFolder folder("animation_refused");
    CaptureMonitor monitor;
    CAnimation animation(3);
    animation.AddFrame(Pixel24(1), 1.0f);
    const std::string path = folder.Path("missing\\a.igf");
    EXPECT_FALSE(animation.Save(path.c_str()));
    EXPECT_EQ((std::vector<std::string>{"Fehler: Animation.Save Could'nt save " + path + ".\n"}), monitor.Texts());
#ifndef _WIN32
    // A device that takes no bytes: the header already falls short.
    monitor.Clear();
    EXPECT_FALSE(animation.Save("/dev/full"));
    EXPECT_EQ((std::vector<std::string>{"Fehler: Animation.Save Could'nt save /dev/full.\n"}), monitor.Texts());
#endif
}

TEST(IgfFile, ListsOfOtherThanOneFrameAreSavedAsAnimations) {
    ScratchFolder folder("igf_lists");
    CFormatIGF& igf = *static_cast<CFormatIGF*>(GetImageLoader()->GetFormats().at("IGF Image"));
    CImageList list;
    EXPECT_TRUE(igf.CanSaveList(&list));
    EXPECT_FALSE(igf.CanSaveList(nullptr));
    ASSERT_TRUE(igf.SaveList(folder.Path("none.igf").c_str(), &list));
    EXPECT_EQ("08 00 00 00 00 00 03 00 00 00", Hex(folder.ReadFile("none.igf")));

    list.AddFrame(CountingImage(2, 1, PF_P8).release(), nullptr);
    ASSERT_TRUE(igf.SaveList(folder.Path("one.igf").c_str(), &list));
    const std::string one = folder.ReadFile("one.igf");
    // One frame takes the plain image form, starting 06 instead of 08. Its two pixels follow 14
    // header bytes, so the 16 bytes compared below end with them.
    ASSERT_EQ(14u + 2 + 1 + 768, one.size());
    EXPECT_EQ("06 08 01 00 00 00 02 00 01 00 00 00 00 00 01 02", Hex(one.substr(0, 16)));

    list.GetFrame(0)->timeMs = 500;
    list.AddFrame(CountingImage(1, 1, PF_X1R5G5B5, 7).release(), nullptr)->timeMs = 250;
    ASSERT_TRUE(igf.SaveList(folder.Path("two.igf").c_str(), &list));
    // The times turn from milliseconds into seconds, 250 into 0.25. The header's depth stays 08,
    // that of the first frame, although the second has 16 bits.
    EXPECT_EQ("08 08 02 00 00 00 03 00 00 00 "
              "00 00 00 3F 00 00 00 00 02 00 01 00 00 00 00 00 01 02 "
              "00 00 80 3E 00 00 00 00 01 00 01 00 00 00 00 00 07 08",
              Hex(folder.ReadFile("two.igf")));

    CaptureMonitor monitor;
    EXPECT_FALSE(igf.SaveList(folder.Path("missing\\two.igf").c_str(), &list));
    EXPECT_FALSE(igf.SaveList(nullptr, &list));
}

} // namespace
